/*
 * Reads and writes the remembered values through short-lived QSettings objects, so no state is
 * kept here between calls. Lists are changed by reading the whole list, editing the copy and
 * writing it back. Solved levels sit under a key made from the file's path, and the recent files
 * form one QSettings array that is rebuilt at each change.
 */
#include "AppSettings.h"

#include <QFileInfo>
#include <QSettings>

namespace
{

const QString KEY_WINDOW_GEOMETRY = QStringLiteral("Window/Geometry");
const QString KEY_DIALOG_FOLDER = QStringLiteral("Files/DialogFolder");
const QString GROUP_SOLVED = QStringLiteral("SolvedLevels");
const QString KEY_REPLAY_SPEED = QStringLiteral("Replay/Speed");
const QString KEY_RECENT_FILES = QStringLiteral("RecentFiles");
const QString KEY_PATH = QStringLiteral("Path");
const QString KEY_LEVEL = QStringLiteral("Level");

// A path as one settings key: its slashes would make groups.
QString SolvedKey(const QString& strPath)
{
    // The URL alphabet of Base64 has "-" and "_" in place of "+" and "/", so the result is one key
    // below the group. The path counts as spelled: two spellings of one file keep separate lists.
    return GROUP_SOLVED + QLatin1Char('/') +
           QString::fromLatin1(strPath.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

QByteArray CAppSettings::WindowGeometry()
{
    return QSettings().value(KEY_WINDOW_GEOMETRY).toByteArray();
}

void CAppSettings::SetWindowGeometry(const QByteArray& geometry)
{
    QSettings().setValue(KEY_WINDOW_GEOMETRY, geometry);
}

QString CAppSettings::DialogFolder()
{
    return QSettings().value(KEY_DIALOG_FOLDER, QStringLiteral(".")).toString();
}

void CAppSettings::SetDialogFolderOf(const QString& filePath)
{
    QSettings().setValue(KEY_DIALOG_FOLDER, QFileInfo(filePath).absolutePath());
}

std::set<int> CAppSettings::SolvedLevels(const QString& strPath)
{
    std::set<int> levels;
    // A file without an entry gives an invalid value, whose list is empty, and so an empty set.
    for (const QVariant& level : QSettings().value(SolvedKey(strPath)).toList())
        levels.insert(level.toInt());
    return levels;
}

void CAppSettings::MarkSolved(const QString& strPath, int nLevel)
{
    std::set<int> levels = SolvedLevels(strPath);
    // The insert tells whether the level is new; a known one costs no write.
    if (!levels.insert(nLevel).second)
        return;
    QVariantList list;
    for (int level : levels)
        list << level;
    QSettings().setValue(SolvedKey(strPath), list);
}

EReplaySpeed CAppSettings::ReplaySpeed()
{
    return SpeedOfName(QSettings().value(KEY_REPLAY_SPEED).toString());
}

void CAppSettings::SetReplaySpeed(EReplaySpeed speed)
{
    QSettings().setValue(KEY_REPLAY_SPEED, SpeedName(speed));
}

std::vector<CRecentFile> CAppSettings::RecentFiles()
{
    QSettings settings;
    std::vector<CRecentFile> files;
    const int nFiles = settings.beginReadArray(KEY_RECENT_FILES);
    for (int i = 0; i < nFiles; ++i)
    {
        settings.setArrayIndex(i);
        files.push_back({settings.value(KEY_PATH).toString(), settings.value(KEY_LEVEL, 1).toInt()});
    }
    settings.endArray();
    return files;
}

void CAppSettings::AddRecentFile(const CRecentFile& file)
{
    // Entries are matched by path alone, so the older level number goes with the old entry.
    RemoveRecentFile(file.strPath);
    std::vector<CRecentFile> files = RecentFiles();
    files.insert(files.begin(), file);
    // With eight entries kept, a ninth file pushes out the last, which is the oldest.
    if (files.size() > MAX_RECENT_FILES)
        files.resize(MAX_RECENT_FILES);
    SetRecentFiles(files);
}

void CAppSettings::RemoveRecentFile(const QString& strPath)
{
    std::vector<CRecentFile> files = RecentFiles();
    std::erase_if(files, [&strPath](const CRecentFile& file) { return file.strPath == strPath; });
    SetRecentFiles(files);
}

void CAppSettings::SetRecentFiles(const std::vector<CRecentFile>& files)
{
    QSettings settings;
    // Without this, a shorter array would leave the entries past its new end in the store.
    settings.remove(KEY_RECENT_FILES);
    settings.beginWriteArray(KEY_RECENT_FILES, static_cast<int>(files.size()));
    for (int i = 0; i < static_cast<int>(files.size()); ++i)
    {
        settings.setArrayIndex(i);
        settings.setValue(KEY_PATH, files[i].strPath);
        settings.setValue(KEY_LEVEL, files[i].nLevel);
    }
    settings.endArray();
}
