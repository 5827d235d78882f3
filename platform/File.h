#pragma once
// Files read one byte at a time, as the level and step formats are defined. Files are written
// whole, by WriteWholeFile.

#include <cstdint>
#include <cstdio>
#include <string>

class CFile
{
public:
    enum EMode { modeRead };

    CFile() = default;
    ~CFile() { Close(); }
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens an existing file.
    bool Open(const std::string& path, EMode mode);
    // False at the end of the file, and on a read error, which ends the file there.
    bool Read(uint8_t& byte);
    void Close();
    bool IsOpen() const { return m_pFile != nullptr; }

private:
    std::FILE* m_pFile = nullptr;
};
