#pragma once
// What the window remembers between runs, kept by QSettings under the program's name.

#include <QByteArray>
#include <QString>

#include <map>
#include <set>
#include <vector>

#include "StepPace.h"

// A file opened lately, and the level of it that was open (1 for a file of one level).
struct CRecentFile
{
    QString strPath;
    int nLevel = 1;

    bool operator==(const CRecentFile&) const = default;
};

class CAppSettings
{
public:
    static QByteArray WindowGeometry();
    static void SetWindowGeometry(const QByteArray& geometry);

    // The folder file dialogs start in: the last one a file was chosen in, else ".".
    static QString DialogFolder();
    static void SetDialogFolderOf(const QString& filePath);

    // The marks of levels solved in play that the settings kept before the progress store:
    // each file's levels, counted from 1. Only read, once, to be taken over.
    static std::map<QString, std::set<int>> SolvedMarks();
    static bool SolvedMarksTakenOver();
    static void SetSolvedMarksTakenOver();

    // The level list's width, as the player left it.
    static int LevelListWidth();
    static void SetLevelListWidth(int nWidth);

    static EReplaySpeed ReplaySpeed();
    static void SetReplaySpeed(EReplaySpeed speed);

    // Newest first, at most MAX_RECENT_FILES, one entry a file.
    static std::vector<CRecentFile> RecentFiles();
    // Puts the file first, in place of an older entry of the same file.
    static void AddRecentFile(const CRecentFile& file);
    static void RemoveRecentFile(const QString& strPath);

    static constexpr size_t MAX_RECENT_FILES = 8;

private:
    static void SetRecentFiles(const std::vector<CRecentFile>& files);
};
