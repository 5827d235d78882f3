#pragma once
// Files read and written one byte at a time, as the level and step formats are defined.

#include <cstdint>
#include <cstdio>
#include <string>

class CFile
{
public:
    enum EMode { modeRead, modeCreateWrite };

    CFile() = default;
    ~CFile() { Close(); }
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // modeRead opens an existing file; modeCreateWrite creates the file or empties it.
    bool Open(const std::string& path, EMode mode);
    // False at the end of the file, and on a read error, which ends the file there.
    bool Read(uint8_t& byte);
    // False when the byte could not be written.
    bool Write(uint8_t byte);
    // False when buffered bytes could not be flushed.
    bool Close();
    bool IsOpen() const { return m_pFile != nullptr; }

private:
    std::FILE* m_pFile = nullptr;
    bool m_bWriteFailed = false;
};
