/*
 * Loads a file whole and splits it into levels, dropping the former file first so that a failed
 * read leaves nothing open.
 */
#include "LevelCollection.h"

#include <QFile>

bool CLevelCollection::Read(const QString& strPath)
{
    // This clears m_strPath, so strPath must not be a reference got from Path().
    Close();
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    m_bytes.assign(bytes.begin(), bytes.end());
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
