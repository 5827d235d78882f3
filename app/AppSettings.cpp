#include "AppSettings.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace
{

const QString KEY_WINDOW_GEOMETRY = QStringLiteral("Window/Geometry");
const QString KEY_DIALOG_FOLDER = QStringLiteral("Files/DialogFolder");
const QString GROUP_SOLVED = QStringLiteral("SolvedLevels");
const QString KEY_REPLAY_SPEED = QStringLiteral("Replay/Speed");
const QString KEY_LEVEL_LIST_WIDTH = QStringLiteral("Window/LevelListWidth");
// Room for a level's number, its mark and the start of its title.
constexpr int DEFAULT_LEVEL_LIST_WIDTH = 120;
const QString KEY_RECENT_FILES = QStringLiteral("RecentFiles");
const QString KEY_PATH = QStringLiteral("Path");
const QString KEY_LEVEL = QStringLiteral("Level");

const QString KEY_SOLVED_TAKEN_OVER = QStringLiteral("Progress/SolvedMarksTakenOver");
// Each path was one settings key, since its slashes would make groups.
constexpr auto PATH_KEY_ENCODING = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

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

std::map<QString, std::set<int>> CAppSettings::SolvedMarks()
{
    QSettings settings;
    std::map<QString, std::set<int>> marks;
    settings.beginGroup(GROUP_SOLVED);
    for (const QString& key : settings.childKeys())
    {
        const QString strPath = QString::fromUtf8(QByteArray::fromBase64(key.toLatin1(), PATH_KEY_ENCODING));
        for (const QVariant& level : settings.value(key).toList())
            marks[strPath].insert(level.toInt());
    }
    return marks;
}

bool CAppSettings::SolvedMarksTakenOver()
{
    return QSettings().value(KEY_SOLVED_TAKEN_OVER, false).toBool();
}

void CAppSettings::SetSolvedMarksTakenOver()
{
    QSettings().setValue(KEY_SOLVED_TAKEN_OVER, true);
}

int CAppSettings::LevelListWidth()
{
    return QSettings().value(KEY_LEVEL_LIST_WIDTH, DEFAULT_LEVEL_LIST_WIDTH).toInt();
}

void CAppSettings::SetLevelListWidth(int nWidth)
{
    QSettings().setValue(KEY_LEVEL_LIST_WIDTH, nWidth);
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
    // Whatever count the settings give, the menu shows no more than these.
    const int nFiles = std::min(settings.beginReadArray(KEY_RECENT_FILES), static_cast<int>(MAX_RECENT_FILES));
    for (int i = 0; i < nFiles; ++i)
    {
        settings.setArrayIndex(i);
        const QString path = settings.value(KEY_PATH).toString();
        // A folder, a pipe or a device is no level file, and opening one may never end. A
        // file that is gone stays until it is chosen, which says so.
        const QFileInfo info(path);
        if (path.isEmpty() || (info.exists() && !info.isFile()))
            continue;
        files.push_back({path, settings.value(KEY_LEVEL, 1).toInt()});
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
