// What the window remembers between runs: the files opened lately in the File menu, the
// window's size and place, and the folder the file dialogs start in.

#include <sys/stat.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "AppFixture.h"
#include "AppSettings.h"
#include "RecentFilesMenu.h"
#include "Resource.h"

namespace
{

// Writes a one-level file named name into the folder and returns its path.
QString WriteLevel(const QTemporaryDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write("#######\r\n#@ $ .#\r\n#######\r\n");
    return path;
}

void OpenThroughDialog(CAppUnderTest& app, const QString& path)
{
    app.Platform().m_dialogPaths.push_back(path.toStdString());
    app.Frame().OnCommand(ID_FILE_OPEN);
}

QStringList RecentTexts(CAppUnderTest& app)
{
    QStringList texts;
    for (QAction* pAction : app.Frame().GetRecentFiles().Actions())
        texts << pAction->text();
    return texts;
}

} // namespace

class CSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void recentFiles();
    void recentFileGoneIsDropped();
    void recentFilesCannotHangTheStart();
    void windowPlaceRemembered();
    void dialogsStartInLastFolder();
};

void CSettingsTest::recentFiles()
{
    QTemporaryDir folder;
    {
        CAppUnderTest app;
        QVERIFY(RecentTexts(app).isEmpty());
        // Nine files opened: the last eight stay, newest first.
        for (int i = 1; i <= 9; ++i)
            OpenThroughDialog(app, WriteLevel(folder, QStringLiteral("level%1.xsb").arg(i)));
        QCOMPARE(RecentTexts(app), QStringList({"&1 level9.xsb", "&2 level8.xsb", "&3 level7.xsb",
                                                "&4 level6.xsb", "&5 level5.xsb", "&6 level4.xsb",
                                                "&7 level3.xsb", "&8 level2.xsb"}));
        // Opening one again brings it to the top, once.
        OpenThroughDialog(app, folder.filePath(QStringLiteral("level5.xsb")));
        QCOMPARE(RecentTexts(app).mid(0, 3), QStringList({"&1 level5.xsb", "&2 level9.xsb", "&3 level8.xsb"}));
        QCOMPARE(RecentTexts(app).size(), 8);
        // They sit in the File menu above Exit, apart from the commands.
        QMenu* pFile = app.Frame().menuBar()->actions().at(0)->menu();
        const QList<QAction*> items = pFile->actions();
        QCOMPARE(items.last(), app.Frame().GetAction(ID_APP_EXIT));
        QVERIFY(items.at(items.size() - 2)->isSeparator());
        QCOMPARE(items.at(items.size() - 3), app.Frame().GetRecentFiles().Actions().back());
    }

    // The next run shows the same list, and an entry opens its file.
    CAppUnderTest app({}, ESettings::Kept);
    QCOMPARE(RecentTexts(app).mid(0, 2), QStringList({"&1 level5.xsb", "&2 level9.xsb"}));
    app.Frame().GetRecentFiles().Actions().at(1)->trigger();
    QCOMPARE(app.Doc().PathName(), folder.filePath(QStringLiteral("level9.xsb")).toStdString());
    QCOMPARE(app.Doc().Title(), std::string("level9"));
    QVERIFY(app.Doc().IsPlayable());
    QCOMPARE(RecentTexts(app).at(0), QStringLiteral("&1 level9.xsb"));

    // With unsaved work the question comes first; Cancel keeps the level.
    app.Frame().OnCommand(ID_TOOL_WALL);
    app.Click(Qt::LeftButton, 2 * 32 + 4, 1 * 32 + 4);
    app.Click(Qt::RightButton, 10, 10);
    QVERIFY(app.Doc().IsModified());
    app.Frame().GetRecentFiles().Actions().at(1)->trigger();
    QCOMPARE(app.Platform().m_saveQuestions, std::vector<std::string>{"level9"});
    QCOMPARE(app.Doc().Title(), std::string("level9"));
}

void CSettingsTest::recentFileGoneIsDropped()
{
    QTemporaryDir folder;
    CAppUnderTest app;
    const QString kept = WriteLevel(folder, QStringLiteral("kept.xsb"));
    const QString gone = WriteLevel(folder, QStringLiteral("gone.xsb"));
    OpenThroughDialog(app, kept);
    OpenThroughDialog(app, gone);
    QFile::remove(gone);
    OpenThroughDialog(app, kept);
    app.Frame().GetRecentFiles().Actions().at(1)->trigger();
    QCOMPARE(app.Platform().m_messages.size(), size_t(1));
    QCOMPARE(RecentTexts(app), QStringList({"&1 kept.xsb"}));
    QCOMPARE(app.Doc().Title(), std::string("kept"));
}

// Before, a stored count of a million read a million entries at start-up, and a folder, a
// pipe or a device among them opened as a level file (a pipe hung the window).
void CSettingsTest::recentFilesCannotHangTheStart()
{
    QTemporaryDir folder;
    const QString longName = QStringLiteral("a&b") + QString(200, QLatin1Char('x')) + QStringLiteral("end.xsb");
    const QString level = WriteLevel(folder, longName);
    const QString pipe = folder.filePath(QStringLiteral("pipe.xsb"));
    QVERIFY(::mkfifo(pipe.toLocal8Bit().constData(), 0600) == 0);
    {
        CAppUnderTest fresh;   // where the settings live, emptied
    }
    {
        QSettings settings;
        settings.beginWriteArray(QStringLiteral("RecentFiles"), 1000000);
        const QStringList paths = {folder.path(), pipe, QStringLiteral("/dev/zero"), level};
        for (int i = 0; i < 12; ++i)
        {
            settings.setArrayIndex(i);
            settings.setValue(QStringLiteral("Path"), i < paths.size() ? paths[i] : WriteLevel(folder, QStringLiteral("more%1.xsb").arg(i)));
        }
        settings.endArray();
        settings.setValue(QStringLiteral("RecentFiles/size"), 1000000);
    }
    CAppUnderTest app({}, ESettings::Kept);
    // Of the first eight entries the three that are no files are left out.
    const QStringList texts = RecentTexts(app);
    QCOMPARE(texts.size(), 5);
    QCOMPARE(texts.at(1), QStringLiteral("&2 more4.xsb"));
    QCOMPARE(texts.back(), QStringLiteral("&5 more7.xsb"));
    // The long name is cut in its middle, its "&" shown as it is.
    const QString shown = texts.at(0);
    QVERIFY2(shown.startsWith(QStringLiteral("&1 a&&bxxx")) && shown.endsWith(QStringLiteral("xend.xsb")), qPrintable(shown));
    QVERIFY(shown.contains(QChar(0x2026)));
    const QFontMetrics metrics(app.Frame().menuBar()->actions().at(0)->menu()->font());
    const QString name = shown.mid(3).replace(QStringLiteral("&&"), QStringLiteral("&"));
    QVERIFY(metrics.horizontalAdvance(name) <= metrics.averageCharWidth() * CRecentFilesMenu::NAME_WIDTH_CHARS);
    app.Frame().GetRecentFiles().Actions().at(0)->trigger();
    QCOMPARE(app.Doc().PathName(), level.toStdString());
}

void CSettingsTest::windowPlaceRemembered()
{
    {
        CAppUnderTest app;
        QCOMPARE(app.Frame().size(), QSize(450, 550));
        app.Frame().resize(700, 520);
        QTRY_COMPARE(app.Frame().size(), QSize(700, 520));
        QVERIFY(app.Frame().close());
    }
    CAppUnderTest app({}, ESettings::Kept);
    QCOMPARE(app.Frame().size(), QSize(700, 520));
}

void CSettingsTest::dialogsStartInLastFolder()
{
    QTemporaryDir folder;
    CAppUnderTest app;
    // The first dialog starts in the current folder.
    QCOMPARE(CAppSettings::DialogFolder(), QStringLiteral("."));
    OpenThroughDialog(app, WriteLevel(folder, QStringLiteral("a.xsb")));
    QCOMPARE(CAppSettings::DialogFolder(), folder.path());

    // The real dialog, in the next run, opens there.
    CAppUnderTest next({}, ESettings::Kept);
    CQtPlatform platform;
    QString shown;
    QTimer::singleShot(0, [&shown] {
        QFileDialog* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(pDialog);
        shown = pDialog->directory().absolutePath();
        pDialog->reject();
    });
    QVERIFY(!platform.OpenFileDialog({"xsb", "a.xsb", "图形(*.xsb)|*.xsb||"}));
    QCOMPARE(shown, folder.path());
}

QTEST_MAIN(CSettingsTest)
#include "SettingsTest.moc"
