// Files of many levels in the window: the first level opens, the caption names the level,
// "下一关" and "上一关" move between them, the dock lists them, solved levels are marked and
// remembered, unsaved work is asked about before leaving a level, and Save puts the level
// back in its place.

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "AppFixture.h"
#include "LevelListDock.h"
#include "RecentFilesMenu.h"
#include "Resource.h"

namespace
{

// Three levels with titles and comments, lines ending in LF alone, as published collections are.
const char COLLECTION[] =
    "; Three small levels for the window\n"
    "\n"
    "#####\n"
    "#@$.#\n"
    "#####\n"
    "Title: One\n"
    "\n"
    "#######\n"
    "#@ $ .#\n"
    "#######\n"
    "Title: Level #02\n"
    "\n"
    ";Third comes last\n"
    "######\n"
    "#.$@ #\n"
    "######\n";

struct CCollectionFile : CLevelsFile
{
    CCollectionFile() : CLevelsFile(COLLECTION, QStringLiteral("set.sok")) {}
};

// Opens level 2 and draws a second box into it, as saveWritesLevelInPlace saves it.
void AddBoxToLevelTwo(CAppUnderTest& app, const QString& path)
{
    OpenFile(app, path);
    app.Key(Qt::Key_PageDown);
    app.Frame().OnCommand(ID_TOOL_BOX);
    app.Click(Qt::LeftButton, 4 * 32, 1 * 32);
    app.Click(Qt::RightButton, 0, 0);
}

QString Caption(CAppUnderTest& app)
{
    return app.Frame().windowTitle().remove(QStringLiteral("[*]"));
}

} // namespace

class CCollectionTest : public QObject
{
    Q_OBJECT

private slots:
    void nextAndPreviousLevel();
    void stepFileDialogsBesideTheLevel();
    void narrowListLeavesTheBoard();
    void enableRulesFollowTheList();
    void arrowsBelongToTheBoard();
    void focusBackToBoardAfterDialog();
    void levelListOpensByDoubleClick();
    void solvedMarksRemembered();
    void unsavedWorkAskedBeforeLeaving();
    void saveWritesLevelInPlace();
    void saveDuringPlayKeepsTheLevel();
    void saveAsksAboutAFileChangedOnDisk();
    void recentFileReopensItsLevel();
    void webFormsAndALevelTooLarge();
    void pageTurnSeesTheFileChangedOnDisk();
};

void CCollectionTest::nextAndPreviousLevel()
{
    CCollectionFile file;
    CAppUnderTest app;
    OpenFile(app, file.Path());
    // The first level, named in the caption with its number and title.
    QCOMPARE(app.ManCell(), std::make_pair(1, 1));
    QCOMPARE(app.Cell(1, 2), CELL_BOX);
    QCOMPARE(Caption(app), QStringLiteral("set 第1/3关：One - Merovan解答"));
    QVERIFY(!app.Frame().GetAction(ID_LEVEL_PREV)->isEnabled());
    QVERIFY(app.Frame().GetAction(ID_LEVEL_NEXT)->isEnabled());
    // Page Down: the second level, whose title holds a "#".
    app.Key(Qt::Key_PageDown);
    QCOMPARE(app.Cell(1, 3), CELL_BOX);
    QCOMPARE(app.Cell(1, 5), CELL_GOAL);
    QCOMPARE(Caption(app), QStringLiteral("set 第2/3关：Level #02 - Merovan解答"));
    // The menu's command does the same; the last level's title is its comment line.
    app.Frame().GetAction(ID_LEVEL_NEXT)->trigger();
    QCOMPARE(app.ManCell(), std::make_pair(1, 3));
    QCOMPARE(Caption(app), QStringLiteral("set 第3/3关：Third comes last - Merovan解答"));
    QVERIFY(!app.Frame().GetAction(ID_LEVEL_NEXT)->isEnabled());
    app.Key(Qt::Key_PageDown);
    QCOMPARE(app.Frame().CurrentLevel(), 3);
    // Page Up goes back.
    app.Key(Qt::Key_PageUp);
    QCOMPARE(app.Frame().CurrentLevel(), 2);
    QCOMPARE(app.Cell(1, 3), CELL_BOX);
    // A new level leaves the file: no level numbers, no moving.
    app.Frame().OnCommand(ID_FILE_NEW);
    QCOMPARE(Caption(app), QStringLiteral("NewXsb - Merovan解答"));
    QVERIFY(!app.Frame().GetAction(ID_LEVEL_NEXT)->isEnabled());
}

void CCollectionTest::levelListOpensByDoubleClick()
{
    CCollectionFile file;
    CAppUnderTest app;
    OpenFile(app, file.Path());
    CLevelListDock& dock = app.Frame().GetLevelList();
    QVERIFY(dock.isVisible());
    const QStringList lines = dock.Lines();
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].endsWith(QStringLiteral("1  One")));
    QVERIFY(lines[1].endsWith(QStringLiteral("2  Level #02")));
    QVERIFY(lines[2].endsWith(QStringLiteral("3  Third comes last")));
    QListWidget* pList = dock.List();
    QTRY_VERIFY(pList->visualItemRect(pList->item(2)).isValid() && pList->viewport()->isVisible());
    const QRect third = pList->visualItemRect(pList->item(2));
    // A double-click is a click and then the double-click event.
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
    QCOMPARE(app.Frame().CurrentLevel(), 1);
    QTest::mouseDClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
    QCOMPARE(app.Frame().CurrentLevel(), 3);
    QCOMPARE(app.ManCell(), std::make_pair(1, 3));
    QCOMPARE(pList->currentRow(), 2);
    // The View of levels can be hidden and shown again.
    app.Frame().GetAction(ID_VIEW_LEVEL_LIST)->trigger();
    QVERIFY(!dock.isVisible());
    app.Frame().GetAction(ID_VIEW_LEVEL_LIST)->trigger();
    QVERIFY(dock.isVisible());
}

void CCollectionTest::solvedMarksRemembered()
{
    CCollectionFile file;
    {
        CAppUnderTest app;
        OpenFile(app, file.Path());
        QVERIFY(!app.Frame().GetLevelList().Lines()[0].startsWith(QStringLiteral("✔")));
        app.Key(Qt::Key_Right);   // the box onto its goal
        QCOMPARE(app.Cell(1, 3), CELL_BOX_ON_GOAL);
        QVERIFY(app.Frame().GetLevelList().Lines()[0].startsWith(QStringLiteral("✔")));
        QVERIFY(!app.Frame().GetLevelList().Lines()[1].startsWith(QStringLiteral("✔")));
    }
    CAppUnderTest app({}, ESettings::Kept);
    OpenFile(app, file.Path());
    QVERIFY(app.Frame().GetLevelList().Lines()[0].startsWith(QStringLiteral("✔")));
    QVERIFY(!app.Frame().GetLevelList().Lines()[2].startsWith(QStringLiteral("✔")));
}

void CCollectionTest::unsavedWorkAskedBeforeLeaving()
{
    CCollectionFile file;
    CAppUnderTest app;
    OpenFile(app, file.Path());
    app.Frame().OnCommand(ID_TOOL_WALL);
    app.Click(Qt::LeftButton, 3 * 32, 0);
    app.Click(Qt::RightButton, 0, 0);
    QVERIFY(app.Doc().IsModified());
    // Cancel keeps the edited level.
    app.Key(Qt::Key_PageDown);
    QCOMPARE(app.Platform().m_saveQuestions, std::vector<std::string>{"set"});
    QCOMPARE(app.Frame().CurrentLevel(), 1);
    QVERIFY(app.Doc().IsModified());
    // Discard leaves it; the file is as it was.
    app.Platform().m_saveAnswers.push_back(ESaveAnswer::Discard);
    app.Key(Qt::Key_PageDown);
    QCOMPARE(app.Frame().CurrentLevel(), 2);
    QCOMPARE(file.Bytes(), QByteArray(COLLECTION));
}

void CCollectionTest::saveWritesLevelInPlace()
{
    CCollectionFile file;
    CAppUnderTest app;
    // A second box in level 2, then Save.
    AddBoxToLevelTwo(app, file.Path());
    QCOMPARE(app.Cell(1, 4), CELL_BOX);
    app.Key(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!app.Doc().IsModified());
    // Every byte before and after level 2 is as it was, line ends too.
    QByteArray expected(COLLECTION);
    expected.replace("#@ $ .#\n", "#@ $$.#\n");
    QCOMPARE(file.Bytes(), expected);
    // The levels after it are found where they now are.
    app.Key(Qt::Key_PageDown);
    QCOMPARE(app.ManCell(), std::make_pair(1, 3));
    QCOMPARE(Caption(app), QStringLiteral("set 第3/3关：Third comes last - Merovan解答"));
}

// Before, Ctrl+S in the middle of a game put the game in progress in place of the level.
void CCollectionTest::saveDuringPlayKeepsTheLevel()
{
    CCollectionFile file;
    CAppUnderTest app;
    OpenFile(app, file.Path());
    app.Key(Qt::Key_PageDown);
    app.Key(Qt::Key_Right);
    app.Key(Qt::Key_Right);   // pushes the box
    QCOMPARE(app.ManCell(), std::make_pair(1, 3));
    app.Key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(file.Bytes(), QByteArray(COLLECTION));

    // The game in progress goes to a file of its own, named as a recent file.
    QTemporaryDir folder;
    const QString position = folder.filePath(QStringLiteral("position.xsb"));
    app.Platform().m_dialogPaths = {position.toStdString()};
    app.Frame().OnCommand(ID_SAVE_POSITION);
    QFile saved(position);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("#######\r\n#  @$.#\r\n#######\r\n"));
    QCOMPARE(app.Frame().GetRecentFiles().Actions().at(0)->text(), QStringLiteral("&1 position.xsb"));
    QCOMPARE(app.Frame().CurrentLevel(), 2);   // the window stays on its level

    // Opened again, the level starts from its start.
    OpenFile(app, file.Path());
    app.Key(Qt::Key_PageDown);
    QCOMPARE(app.ManCell(), std::make_pair(1, 1));
    QCOMPARE(app.Cell(1, 3), CELL_BOX);
}

// Before, a level another program had added to the file was gone at the next Ctrl+S.
void CCollectionTest::saveAsksAboutAFileChangedOnDisk()
{
    CCollectionFile file;
    CAppUnderTest app;
    AddBoxToLevelTwo(app, file.Path());
    const QByteArray added = "Title: Added first\n####\n#@*#\n####\n\n";
    {
        QFile other(file.Path());
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write(added + COLLECTION);
    }

    // Cancel writes nothing and keeps the change.
    app.Key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(app.Platform().m_changedFileQuestions, std::vector<std::string>{file.Path().toStdString()});
    QCOMPARE(file.Bytes(), added + COLLECTION);
    QVERIFY(app.Doc().IsModified());

    // Read anew, the file takes the level in its place; the list and caption follow.
    app.Platform().m_changedFileAnswers = {EChangedFileAnswer::Reread};
    app.Key(Qt::Key_S, Qt::ControlModifier);
    QByteArray expected = added + COLLECTION;
    expected.replace("#@ $ .#\n", "#@ $$.#\n");
    QCOMPARE(file.Bytes(), expected);
    QVERIFY(!app.Doc().IsModified());
    QCOMPARE(app.Frame().LevelCount(), 4);
    QCOMPARE(app.Frame().CurrentLevel(), 3);
    QCOMPARE(Caption(app), QStringLiteral("set 第3/4关：Level #02 - Merovan解答"));
    QVERIFY(app.Platform().m_messages.empty());
}

void CCollectionTest::recentFileReopensItsLevel()
{
    CCollectionFile file;
    {
        CAppUnderTest app;
        OpenFile(app, file.Path());
        app.Key(Qt::Key_PageDown);
        QCOMPARE(app.Frame().GetRecentFiles().Actions().at(0)->text(), QStringLiteral("&1 set.sok  第2关"));
    }
    CAppUnderTest app({}, ESettings::Kept);
    app.Frame().GetRecentFiles().Actions().at(0)->trigger();
    QCOMPARE(app.Frame().CurrentLevel(), 2);
    QCOMPARE(app.Cell(1, 3), CELL_BOX);
}

// A set as websites give it: "-" floor, a TAB in a row, run-length rows; its second level is
// taller than the board. Before, the first level opened as walls only, and the second cut.
void CCollectionTest::webFormsAndALevelTooLarge()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("web.txt"));
    QByteArray text = "; level #1\n#####\n#@$-.#\n#--\t-#\n#####\n\n; level #2\n";
    for (int row = 0; row < 26; ++row)
        text += "#@$.#\n";
    text += "\n; level #3\n6#|#@-$.#|6#\n";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    file.close();

    CAppUnderTest app;
    OpenFile(app, path);
    QCOMPARE(app.Frame().LevelCount(), 3);
    QVERIFY(app.Platform().m_messages.empty());
    QVERIFY(app.Doc().IsPlayable());
    QCOMPARE(app.Cell(1, 2), CELL_BOX);
    QCOMPARE(app.Cell(1, 4), CELL_GOAL);
    QCOMPARE(app.Cell(2, 3), CELL_FLOOR);
    // The second level is refused whole: the first stays, and the file is as it was.
    app.Key(Qt::Key_PageDown);
    QCOMPARE(app.Platform().m_messages,
             std::vector<std::string>{"Map size exceeds limit! The level has 26 rows and 5 columns; the board holds at most 25 rows and 30 columns."});
    QCOMPARE(app.Frame().CurrentLevel(), 1);
    QCOMPARE(Caption(app), QStringLiteral("web 第1/3关：level #1 - Merovan解答"));
    QCOMPARE(app.Cell(1, 2), CELL_BOX);
    emit app.Frame().GetLevelList().LevelChosen(2);
    QCOMPARE(app.Frame().CurrentLevel(), 3);
    QCOMPARE(app.ManCell(), std::make_pair(1, 1));
    QCOMPARE(app.Cell(1, 3), CELL_BOX);
    QCOMPARE(app.Cell(1, 4), CELL_GOAL);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), text);
}

namespace
{

void DoubleClickLevel(CAppUnderTest& app, int nRow)
{
    QListWidget* pList = app.Frame().GetLevelList().List();
    QTRY_VERIFY(pList->visualItemRect(pList->item(nRow)).isValid() && pList->viewport()->isVisible());
    const QPoint centre = pList->visualItemRect(pList->item(nRow)).center();
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

} // namespace

// Before, a level opened from the list left every button as it was for the level before.
void CCollectionTest::enableRulesFollowTheList()
{
    CCollectionFile file;
    CAppUnderTest app;
    OpenFile(app, file.Path());
    app.Key(Qt::Key_Left);   // level 1: "#@$.#" has no room to the left; walk right instead
    app.Key(Qt::Key_Right);
    QVERIFY(!app.Frame().GetAction(ID_LOAD_STEPS)->isEnabled());
    QVERIFY(app.Frame().GetAction(ID_STEP_BACK)->isEnabled());
    DoubleClickLevel(app, 1);
    QCOMPARE(app.Frame().CurrentLevel(), 2);
    QVERIFY(app.Frame().GetAction(ID_LOAD_STEPS)->isEnabled());
    QVERIFY(!app.Frame().GetAction(ID_STEP_BACK)->isEnabled());
    QVERIFY(app.Frame().GetAction(ID_LEVEL_PREV)->isEnabled());
}

// Before, a click in the list took the arrow keys, which then moved its highlight away from
// the level shown, and the man no longer heard them.
void CCollectionTest::arrowsBelongToTheBoard()
{
    CCollectionFile file;
    CAppUnderTest app;
    OpenFile(app, file.Path());
    app.Frame().OnCommand(ID_LEVEL_NEXT);   // "#@ $ .#"
    QListWidget* pList = app.Frame().GetLevelList().List();
    QTRY_VERIFY(pList->visualItemRect(pList->item(2)).isValid() && pList->viewport()->isVisible());
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, pList->visualItemRect(pList->item(2)).center());
    pList->setFocus();
    QCOMPARE(pList->currentRow(), 2);
    QTest::keyClick(pList, Qt::Key_Right);
    QTest::keyClick(pList, Qt::Key_Down);
    QCOMPARE(app.ManCell(), std::make_pair(1, 2));
    QCOMPARE(app.Doc().Moves(), 1);
    QCOMPARE(pList->currentRow(), 2);
    QVERIFY(app.View().hasFocus());
    // Enter opens the level highlighted; the highlight then is the level shown.
    pList->setFocus();
    QTest::keyClick(pList, Qt::Key_Return);
    QCOMPARE(app.Frame().CurrentLevel(), 3);
    QCOMPARE(pList->currentRow(), 2);
    app.Frame().OnCommand(ID_LEVEL_PREV);
    QCOMPARE(pList->currentRow(), 1);
}

// Before, without a window manager the keys went nowhere after a dialog had closed.
void CCollectionTest::focusBackToBoardAfterDialog()
{
    CCollectionFile file;
    CAppUnderTest app;
    OpenFile(app, file.Path());
    app.Frame().GetLevelList().List()->setFocus();
    QTimer::singleShot(0, [] {
        QWidget* pDialog = QApplication::activeModalWidget();
        QVERIFY(pDialog);
        pDialog->close();
    });
    app.Frame().OnCommand(ID_HELP_KEYS);
    QTRY_VERIFY(app.View().hasFocus());
    app.Frame().GetLevelList().List()->setFocus();
    QTRY_VERIFY(!app.View().hasFocus());
    app.Platform().MessageBox("x");
    QTRY_VERIFY(app.View().hasFocus());
}

// Before, the list took 255 of the start window's 450 pixels and left 187 for the board.
void CCollectionTest::narrowListLeavesTheBoard()
{
    CCollectionFile file;
    {
        CAppUnderTest app;
        OpenFile(app, file.Path());
        CLevelListDock& dock = app.Frame().GetLevelList();
        QTRY_VERIFY(dock.isVisible());
        QTRY_VERIFY(dock.width() <= 140);
        QVERIFY(app.View().viewport()->width() >= 280);
        // Widened by the player, it keeps that width next time.
        app.Frame().resizeDocks({&dock}, {200}, Qt::Horizontal);
        QTRY_COMPARE(dock.width(), 200);
        app.Frame().close();
    }
    CAppUnderTest app({}, ESettings::Kept);
    OpenFile(app, file.Path());
    QTRY_COMPARE(app.Frame().GetLevelList().width(), 200);
    // A file of one level shows no list.
    const QTemporaryDir folder;
    const QString single = folder.filePath(QStringLiteral("one.xsb"));
    QFile one(single);
    QVERIFY(one.open(QIODevice::WriteOnly) && one.write("#####\r\n#@$.#\r\n#####\r\n") > 0);
    one.close();
    OpenFile(app, single);
    QCOMPARE(app.Cell(1, 2), CELL_BOX);
    QVERIFY(!app.Frame().GetLevelList().isVisible());
}

void CCollectionTest::stepFileDialogsBesideTheLevel()
{
    // The step-file dialogs start in the level's folder, not the working one, and propose a
    // name of each level's own, so that the steps of level 3 do not overwrite those of 1.
    CCollectionFile file;
    CAppUnderTest app;
    OpenFile(app, file.Path());
    app.Frame().OnCommand(ID_LEVEL_NEXT);
    app.Frame().OnCommand(ID_LEVEL_NEXT);
    QCOMPARE(app.Frame().CurrentLevel(), 3);
    app.Key(Qt::Key_Right);
    app.Frame().OnCommand(ID_SAVE_STEPS);   // cancelled
    app.Frame().OnCommand(ID_RESET_TO_START);
    app.Frame().OnCommand(ID_LOAD_STEPS);   // cancelled
    const std::vector<CFileDialogSpec>& specs = app.Platform().m_dialogSpecs;
    QCOMPARE(specs.size(), size_t(3));
    const std::string folder = QFileInfo(file.Path()).absolutePath().toStdString() + "/";
    for (size_t i = 1; i < specs.size(); ++i)
    {
        QCOMPARE(specs[i].strProposedName, std::string("set-3.stp"));
        QCOMPARE(specs[i].strFolder, folder);
    }
    // A file of one level keeps the plain name.
    app.LoadLevel({"#####", "#@$.#", "#####"});
    app.Key(Qt::Key_Right);
    app.Frame().OnCommand(ID_SAVE_STEPS);
    QCOMPARE(app.Platform().m_dialogSpecs.back().strProposedName, std::string("test.stp"));
}

// A turn of the page reads the file again only when it changed on disk: then the levels are
// where the file now has them.
void CCollectionTest::pageTurnSeesTheFileChangedOnDisk()
{
    CCollectionFile file;
    CAppUnderTest app;
    OpenFile(app, file.Path());
    QByteArray changed(COLLECTION);
    changed.replace("#######\n#@ $ .#\n#######\n", "####\n#+*#\n####\n");
    QFile out(file.Path());
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(changed) == changed.size());
    out.close();
    app.Key(Qt::Key_PageDown);
    QCOMPARE(app.Frame().CurrentLevel(), 2);
    QCOMPARE(app.ManCell(), std::make_pair(1, 1));
    QCOMPARE(app.Cell(1, 2), CELL_BOX_ON_GOAL);
}

QTEST_MAIN(CCollectionTest)
#include "CollectionTest.moc"
