#pragma once
// The file the window has open, split into its levels as the batch solver splits it, so that
// the window can show any of them, name them and move between them.

#include <QString>

#include <cstdint>
#include <vector>

#include "Collection.h"

class CLevelCollection
{
public:
    // Reads and splits a file; false when it cannot be read, and then nothing is open.
    bool Read(const QString& strPath);
    // Reads the open file again if it changed on disk since it was read (a save moves the
    // levels after the one saved); false when it can no longer be read, and then nothing is
    // open. The level shown stays the current one.
    bool Refresh();
    void Close();

    bool IsOpen() const { return !m_strPath.isEmpty(); }
    const QString& Path() const { return m_strPath; }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    int Count() const { return static_cast<int>(m_levels.size()); }
    const CCollectionLevel& Level(int nIndex) const { return m_levels[nIndex]; }
    // The level shown, counted from 0.
    int Current() const { return m_nCurrent; }
    void SetCurrent(int nIndex) { m_nCurrent = nIndex; }

private:
    // What tells a file changed on disk: its identity, size and time of change.
    struct CStamp
    {
        uint64_t m_nDevice = 0, m_nInode = 0, m_nSize = 0;
        int64_t m_nChangeSeconds = 0, m_nChangeNanoseconds = 0;
        bool operator==(const CStamp&) const = default;
    };
    static CStamp StampOf(const QString& strPath);

    QString m_strPath;
    CStamp m_stamp;
    std::vector<uint8_t> m_bytes;
    std::vector<CCollectionLevel> m_levels;
    int m_nCurrent = 0;
};
