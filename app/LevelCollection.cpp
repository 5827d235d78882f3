#include "LevelCollection.h"

#include <sys/stat.h>

#include <algorithm>

#include "LevelFile.h"

CLevelCollection::CStamp CLevelCollection::StampOf(const QString& strPath)
{
    struct stat info;
    if (::stat(strPath.toStdString().c_str(), &info) != 0)
        return {};
    return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
            static_cast<uint64_t>(info.st_size), info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

bool CLevelCollection::Refresh()
{
    if (IsOpen() && StampOf(m_strPath) == m_stamp && m_stamp != CStamp{})
        return true;
    const int nCurrent = m_nCurrent;
    if (!Read(QString(m_strPath)))
        return false;
    m_nCurrent = std::min(nCurrent, std::max(Count() - 1, 0));
    return true;
}

bool CLevelCollection::Read(const QString& strPath)
{
    Close();
    // Taken before the bytes, so that a change while they are read shows at the next look.
    const CStamp stamp = StampOf(strPath);
    if (!ReadLevelFile(strPath.toStdString(), m_bytes))
        return false;
    m_stamp = stamp;
    m_levels = SplitCollection(m_bytes.data(), m_bytes.size());
    m_strPath = strPath;
    return true;
}

void CLevelCollection::Close()
{
    m_strPath.clear();
    m_stamp = {};
    m_bytes.clear();
    m_levels.clear();
    m_nCurrent = 0;
}
