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
    QString m_strPath;
    std::vector<uint8_t> m_bytes;
    std::vector<CCollectionLevel> m_levels;
    int m_nCurrent = 0;
};
