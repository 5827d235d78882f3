#include "LevelCollection.h"

#include "LevelFile.h"

bool CLevelCollection::Read(const QString& strPath)
{
    Close();
    if (!ReadLevelFile(strPath.toStdString(), m_bytes))
        return false;
    m_levels = SplitCollection(m_bytes.data(), m_bytes.size());
    m_strPath = strPath;
    return true;
}

void CLevelCollection::Close()
{
    m_strPath.clear();
    m_bytes.clear();
    m_levels.clear();
    m_nCurrent = 0;
}
