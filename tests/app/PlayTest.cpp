// Play and edit input on the board view: arrow keys, stepping keys, clicks that push and
// walk, the walk timer, the seven tools, and solving from the menu with and without Cancel.

#include <QLabel>
#include <QStatusBar>
#include <QApplication>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTest>
#include <QWindow>
#include <QTimer>

#include <cstring>

#include "AppFixture.h"
#include "Lurd.h"
#include "Pictures.h"
#include "Resource.h"
#include "SolveProgressDlg.h"

namespace
{

const std::vector<std::string> CORRIDOR = {
    "#######",
    "#@ $ .#",
    "#######",
};

const std::vector<std::string> ROOM = {
    "########",
    "#@     #",
    "#      #",
    "#  $ . #",
    "########",
};

// Centre of a cell in board pixels.
int Centre(int index)
{
    return index * 32 + 16;
}

struct CBoards
{
    uint8_t board[BOARD_CELLS];
    uint8_t initial[BOARD_CELLS];

    explicit CBoards(const CQuovixDoc& doc)
    {
        std::memcpy(board, doc.Board(), sizeof board);
        std::memcpy(initial, doc.InitialBoard(), sizeof initial);
    }
    bool SameAs(const CQuovixDoc& doc) const
    {
        return std::memcmp(board, doc.Board(), sizeof board) == 0 &&
               std::memcmp(initial, doc.InitialBoard(), sizeof initial) == 0;
    }
};

int CountSteps(const CQuovixDoc& doc, bool bPushesOnly)
{
    int n = 0;
    for (const CLineStep step : doc.Steps().All())
        n += !bPushesOnly || step.IsPush();
    return n;
}

// The picture the classic view shows at a cell, in the format of the icons.
QImage CellImage(CAppUnderTest& app, int row, int column)
{
    app.View().SetClassicView(true);
    const QImage shot = app.View().viewport()->grab().toImage();
    return shot.copy(column * 32, row * 32, 32, 32).convertToFormat(QImage::Format_ARGB32);
}

QImage IconImage(int nID)
{
    return LoadIconResource(nID).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Once the solve's progress dialog is up, presses its Cancel button.
void CancelSolveWhenShown(bool& bCancelled)
{
    QTimer::singleShot(0, [&bCancelled] {
        CSolveProgressDlg* pDialog = ShownSolveDialog();
        QVERIFY(pDialog);
        QPushButton* pCancel = pDialog->findChild<QPushButton*>();
        QVERIFY(pCancel);
        QCOMPARE(pCancel->text(), QStringLiteral("取消"));
        QTest::mouseClick(pCancel, Qt::LeftButton);
        bCancelled = true;
    });
}

} // namespace

class CPlayTest : public QObject
{
    Q_OBJECT

private slots:
    void arrowKeysWalkAndPush();
    void refusedMoveKeepsTail();
    void stepKeys();
    void clickPushesAdjacentBox();
    void clickWalksOneStepPerTick();
    void arrowKeyDropsRestOfWalk();
    void wallDrawnIntoWalkEndsIt();
    void clicksThatDoNothing();
    void toolEditing();
    void toolAimsUnderPointer_data();
    void toolAimsUnderPointer();
    void clicksBeyondBoard();
    void solveFromMenuThenReplay_data();
    void solveFromMenuThenReplay();
    void improveSolutionFromMenu();
    void strongSolveImprovesWhenAsked();
    void cancelledSolveChangesNothing();
    void budgetStopsSolve();
    void closeDuringSolve();
    void unplayableSaysWhy_data();
    void unplayableSaysWhy();
    void countsStayInTheirPane();
};

void CPlayTest::arrowKeysWalkAndPush()
{
    CAppUnderTest app;
    app.LoadLevel(CORRIDOR);
    app.Key(Qt::Key_Right);
    QCOMPARE(app.ManCell(), std::make_pair(1, 2));
    QCOMPARE(app.PaneText(), std::string("推动 0 次,移动 1 次。"));
    app.Key(Qt::Key_Right);
    QCOMPARE(app.Cell(1, 4), CELL_BOX);
    QCOMPARE(app.PaneText(), std::string("推动 1 次,移动 2 次。"));
    QVERIFY(app.Platform().m_messages.empty());
    app.Key(Qt::Key_Right);
    QCOMPARE(app.Cell(1, 5), CELL_BOX_ON_GOAL);
    QCOMPARE(app.Platform().m_messages, std::vector<std::string>{"完成!共推动2次,移动3次。"});
    // A box on the goal with a wall behind it does not move.
    app.Key(Qt::Key_Right);
    QCOMPARE(app.ManCell(), std::make_pair(1, 4));
    QCOMPARE(app.Doc().Moves(), 3);
    // The man faces his last step; the view paints him so.
    QCOMPARE(app.Doc().Direction(), 1);
    app.Key(Qt::Key_Left);
    QCOMPARE(app.Doc().Direction(), 3);
    QCOMPARE(CellImage(app, 1, 3), IconImage(IDI_MAN_LEFT));
    QCOMPARE(CellImage(app, 1, 5), IconImage(IDI_BOX_ON_GOAL));
}

void CPlayTest::refusedMoveKeepsTail()
{
    CAppUnderTest app;
    app.LoadLevel(CORRIDOR);
    for (int i = 0; i < 3; ++i)
        app.Key(Qt::Key_Right);
    app.Key(Qt::Key_Backspace);
    app.Key(Qt::Key_Backspace);
    QCOMPARE(app.StepsAhead(), 2);
    // Towards a wall: refused, and the recorded steps after the cursor stay.
    app.Key(Qt::Key_Up);
    app.Key(Qt::Key_Down);
    QCOMPARE(app.StepsAhead(), 2);
    QCOMPARE(app.Doc().Moves(), 1);
    // An accepted move drops them.
    app.Key(Qt::Key_Left);
    QCOMPARE(app.StepsAhead(), 0);
    QCOMPARE(app.ManCell(), std::make_pair(1, 1));
    QCOMPARE(app.Doc().Moves(), 2);
}

void CPlayTest::stepKeys()
{
    CAppUnderTest app;
    app.LoadLevel(CORRIDOR);
    // Backspace at the start and Space at the end of the line do nothing.
    app.Key(Qt::Key_Backspace);
    app.Key(Qt::Key_Space);
    QCOMPARE(app.Doc().Moves(), 0);
    app.Key(Qt::Key_Right);
    app.Key(Qt::Key_Right);
    app.Key(Qt::Key_Backspace);
    QCOMPARE(app.Cell(1, 3), CELL_BOX);
    QCOMPARE(app.PaneText(), std::string("推动 0 次,移动 1 次。"));
    app.Key(Qt::Key_Space);
    QCOMPARE(app.Cell(1, 4), CELL_BOX);
    QCOMPARE(app.Doc().Pushes(), 1);
    // Other keys do nothing.
    app.Key(Qt::Key_A);
    app.Key(Qt::Key_Return);
    QCOMPARE(app.Doc().Moves(), 2);
}

void CPlayTest::clickPushesAdjacentBox()
{
    CAppUnderTest app;
    app.LoadLevel(CORRIDOR);
    // Not next to the man: nothing, and never a walk.
    app.Click(Qt::LeftButton, Centre(3), Centre(1));
    QCOMPARE(app.StepsAhead(), 0);
    QVERIFY(!app.View().IsWalkTimerRunning());
    QCOMPARE(app.Doc().Moves(), 0);
    app.Key(Qt::Key_Right);
    app.Click(Qt::LeftButton, Centre(3), Centre(1));
    QCOMPARE(app.Cell(1, 4), CELL_BOX);
    QCOMPARE(app.Doc().Pushes(), 1);
    QCOMPARE(app.PaneText(), std::string("推动 1 次,移动 2 次。"));
}

void CPlayTest::clickWalksOneStepPerTick()
{
    CAppUnderTest app;
    app.LoadLevel(ROOM);
    app.Click(Qt::LeftButton, Centre(6), Centre(1));
    // The walk is queued, not yet made; the timer plays it out.
    QCOMPARE(app.StepsAhead(), 5);
    QCOMPARE(app.ManCell(), std::make_pair(1, 1));
    QVERIFY(app.View().IsWalkTimerRunning());
    QTRY_COMPARE(app.ManCell(), std::make_pair(1, 6));
    QCOMPARE(app.Doc().Moves(), 5);
    QCOMPARE(app.Doc().Pushes(), 0);
    QTRY_VERIFY(!app.View().IsWalkTimerRunning());
    QCOMPARE(app.PaneText(), std::string("推动 0 次,移动 5 次。"));
    // Back over a box: the walk goes round it.
    app.Click(Qt::LeftButton, Centre(2), Centre(3));
    QCOMPARE(app.StepsAhead(), 6);
    QTRY_COMPARE(app.ManCell(), std::make_pair(3, 2));
    QCOMPARE(app.Cell(3, 3), CELL_BOX);
}

void CPlayTest::arrowKeyDropsRestOfWalk()
{
    CAppUnderTest app;
    app.LoadLevel(ROOM);
    app.Click(Qt::LeftButton, Centre(6), Centre(1));
    QTRY_VERIFY(app.ManCell().second >= 3);
    app.Key(Qt::Key_Down);
    const auto [row, column] = app.ManCell();
    QCOMPARE(row, 2);
    QCOMPARE(app.StepsAhead(), 0);
    QCOMPARE(app.Doc().Moves(), column - 1 + 1);
    QTest::qWait(100);
    QCOMPARE(app.ManCell(), std::make_pair(2, column));
    QVERIFY(!app.View().IsWalkTimerRunning());
}

void CPlayTest::wallDrawnIntoWalkEndsIt()
{
    CAppUnderTest app;
    app.LoadLevel(ROOM);
    app.Click(Qt::LeftButton, Centre(6), Centre(1));
    app.Frame().OnCommand(ID_TOOL_WALL);
    app.Click(Qt::LeftButton, 5 * 32, 1 * 32);
    QCOMPARE(app.Cell(1, 5), CELL_WALL);
    // The walk stops in front of the new wall; the refused step stays queued.
    QTRY_VERIFY(!app.View().IsWalkTimerRunning());
    QCOMPARE(app.ManCell(), std::make_pair(1, 4));
    QCOMPARE(app.StepsAhead(), 2);
}

void CPlayTest::clicksThatDoNothing()
{
    CAppUnderTest app;
    app.LoadLevel(ROOM);
    const CBoards before(app.Doc());
    const std::pair<int, int> cells[] = {{1, 1}, {0, 3}, {4, 4}, {3, 3}, {10, 20}};
    for (const auto& [row, column] : cells)
    {
        app.Click(Qt::LeftButton, Centre(column), Centre(row));
        QCOMPARE(app.StepsAhead(), 0);
        QVERIFY(!app.View().IsWalkTimerRunning());
    }
    // A right click in play mode changes nothing either.
    app.Click(Qt::RightButton, Centre(2), Centre(1));
    QVERIFY(before.SameAs(app.Doc()));
    QCOMPARE(app.PaneText(), std::string("推动 0 次,移动 0 次。"));
    // A floor cell walled in by boxes cannot be walked to.
    CAppUnderTest boxed;
    boxed.LoadLevel({"#######", "#@  $ #", "#   .$#", "#    .#", "#######"});
    QVERIFY(boxed.Doc().IsPlayable());
    boxed.Click(Qt::LeftButton, Centre(5), Centre(1));
    QCOMPARE(boxed.StepsAhead(), 0);
}

void CPlayTest::toolEditing()
{
    CAppUnderTest app;
    app.LoadLevel(ROOM);
    QVERIFY(app.Doc().IsPlayable());
    // Board pixels are the view's own in the classic view.
    app.Frame().OnCommand(ID_VIEW_CLASSIC);
    app.Frame().OnCommand(ID_TOOL_MAN);
    QCOMPARE(app.View().GetTool(), int(CELL_MAN));
    QCOMPARE(app.View().GetToolCursor().hotSpot(), QPoint(0, 0));
    QCOMPARE(app.View().GetToolCursor().pixmap().toImage(),
             LoadCursorResource(IDC_MAN).pixmap().toImage());

    // The pointer at board pixel (47, 80) is over cell (2, 1).
    app.Move(47, 80);
    QCOMPARE(app.MessageText(), std::string("光标处在第2行第1列。"));
    QCOMPARE(app.View().viewport()->cursor().hotSpot(), QPoint(0, 0));
    app.Click(Qt::LeftButton, 47, 80);
    QCOMPARE(app.Cell(2, 1), CELL_MAN);
    QCOMPARE(app.Doc().InitialBoard()[2 * BOARD_COLS + 1], CELL_MAN);
    // Two men: not playable, silently; keys and solving stop.
    QVERIFY(!app.Doc().IsPlayable());
    QVERIFY(app.Platform().m_messages.empty());
    QVERIFY(!app.Frame().GetAction(ID_SOLVE_ANY)->isEnabled());
    app.Key(Qt::Key_Right);
    QCOMPARE(app.Doc().Moves(), 0);

    // Floor over the second man makes it playable again; a box on the edge breaks the frame.
    app.Frame().OnCommand(ID_TOOL_BLANK);
    app.Click(Qt::LeftButton, 47, 80);
    QCOMPARE(app.Cell(2, 1), CELL_FLOOR);
    QVERIFY(app.Doc().IsPlayable());
    app.Frame().OnCommand(ID_TOOL_BOX);
    app.Click(Qt::LeftButton, 1, 1);
    QCOMPARE(app.Platform().m_messages, std::vector<std::string>{"图形必须是闭合的！"});

    // The right button goes back to play mode with the arrow; the message area no longer
    // names a cell, but says why this board cannot be played.
    const std::string why = "图形不是闭合的：边上有箱子、目标点或搬运工，不能玩。";
    app.Click(Qt::RightButton, 100, 100);
    QCOMPARE(app.View().GetTool(), TOOL_NONE);
    QCOMPARE(app.MessageText(), why);
    QCOMPARE(app.View().viewport()->cursor().shape(), Qt::ArrowCursor);
    app.Move(47, 80);
    QCOMPARE(app.MessageText(), why);
    QCOMPARE(app.PaneText(), std::string("推动 0 次,移动 0 次。")); // the counts were never hidden
}

void CPlayTest::toolAimsUnderPointer_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // The cell under the pointer, wherever in it the pointer is.
    QTest::newRow("(15, 15)") << 15 << 15 << 0 << 0;
    QTest::newRow("(16, 16)") << 16 << 16 << 0 << 0;
    QTest::newRow("(31, 31)") << 31 << 31 << 0 << 0;
    QTest::newRow("(47, 80)") << 47 << 80 << 2 << 1;
    QTest::newRow("(200, 100)") << 200 << 100 << 3 << 6;
}

void CPlayTest::toolAimsUnderPointer()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, row);
    QFETCH(int, column);
    CAppUnderTest app;
    app.Frame().OnCommand(ID_VIEW_CLASSIC);
    app.Frame().OnCommand(ID_TOOL_GOAL);
    app.Move(x, y);
    QCOMPARE(app.Frame().GetMessageText(), QStringLiteral("光标处在第%1行第%2列。").arg(row).arg(column));
    app.Click(Qt::LeftButton, x, y);
    QCOMPARE(app.Cell(row, column), CELL_GOAL);
    QVERIFY(app.Doc().IsModified());
}

void CPlayTest::clicksBeyondBoard()
{
    CAppUnderTest app;
    app.Frame().OnCommand(ID_VIEW_CLASSIC);
    app.Frame().resize(1300, 1100);
    QTRY_VERIFY(app.View().viewport()->width() > 960 && app.View().viewport()->height() > 800);
    app.LoadLevel(ROOM);
    const CBoards before(app.Doc());
    // Edit mode: column 30 begins at x = 960 and row 25 at y = 800.
    app.Frame().OnCommand(ID_TOOL_WALL);
    app.Click(Qt::LeftButton, 965, 100);
    app.Click(Qt::LeftButton, 100, 805);
    QVERIFY(before.SameAs(app.Doc()));
    QVERIFY(!app.Doc().IsModified());
    // Play mode: the clicked cell itself is beyond the board.
    app.Click(Qt::RightButton, 10, 10);
    app.Click(Qt::LeftButton, 970, 40);
    app.Click(Qt::LeftButton, 40, 805);
    QVERIFY(before.SameAs(app.Doc()));
    QCOMPARE(app.StepsAhead(), 0);
    // The white beyond the board is painted white.
    const QImage shot = app.View().viewport()->grab().toImage();
    QCOMPARE(shot.pixelColor(980, 50), QColor(Qt::white));
}

void CPlayTest::solveFromMenuThenReplay_data()
{
    // Each mode finds a solution of its own on this level, so a command that ran another
    // mode's search shows.
    QTest::addColumn<int>("command");
    QTest::addColumn<ESolveMode>("mode");
    QTest::addColumn<QString>("found");
    QTest::newRow("any") << ID_SOLVE_ANY << ESolveMode::Any << QStringLiteral("找到一个解!");
    QTest::newRow("fewest pushes") << ID_SOLVE_FEWEST_PUSHES << ESolveMode::FewestPushes
                                   << QStringLiteral("找到推动次数最少的一个解!");
    QTest::newRow("strong") << ID_SOLVE_STRONG << ESolveMode::Strong << QStringLiteral("找到一个解!");
}

void CPlayTest::solveFromMenuThenReplay()
{
    QFETCH(int, command);
    QFETCH(ESolveMode, mode);
    QFETCH(QString, found);
    CAppUnderTest app;
    app.LoadRealLevel("xsokoban0001.sok");
    QVERIFY(app.Doc().IsPlayable());
    // A walk first: the solution goes after it, and the message counts it.
    app.Key(Qt::Key_Up);
    const std::string walk = LurdOfSteps(app.Doc().Steps().All());
    QCOMPARE(walk.size(), size_t(1));
    app.Doc().CompactBoard();
    const CSolveOutcome expected = app.Doc().RunSearch(mode, {});
    QVERIFY(!expected.m_steps.empty());

    app.Frame().GetAction(command)->trigger();
    QCOMPARE(LurdOfSteps(app.Doc().Steps().All().first(1)), walk);
    QCOMPARE(app.Doc().Steps().Made(), size_t(1));
    QCOMPARE(app.Doc().Moves(), 1);
    QCOMPARE(LurdOfSteps(app.Doc().Steps().Future()), LurdOfSteps(expected.m_steps));
    const int nMoves = CountSteps(app.Doc(), false);
    const int nPushes = CountSteps(app.Doc(), true);
    QCOMPARE(app.Platform().m_messages,
             std::vector<std::string>{(found + QStringLiteral("\n共推动%1次，移动%2次\n按空格键察看。"))
                                          .arg(nPushes).arg(nMoves).toStdString()});
    QVERIFY(app.Frame().GetAction(ID_STEP_FORWARD)->isEnabled());
    for (int i = 1; i < nMoves; ++i)
        app.Key(Qt::Key_Space);
    QCOMPARE(app.Platform().m_messages.back(),
             QStringLiteral("完成!共推动%1次,移动%2次。").arg(nPushes).arg(nMoves).toStdString());
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
        QVERIFY(app.Doc().Board()[cell] != CELL_BOX);
    QVERIFY(!app.Frame().GetAction(ID_STEP_FORWARD)->isEnabled());
}

void CPlayTest::improveSolutionFromMenu()
{
    CAppUnderTest app;
    app.LoadLevel(ROOM);
    QVERIFY(!app.Frame().GetAction(ID_IMPROVE_MOVES)->isEnabled());
    // A line that stops short of the goal is no solution to improve: it stays as it was.
    QVERIFY(app.Doc().ReplaceSteps(StepsOfLurd("ddrR", app.Doc().InitialBoard(), BOARD_ROWS, BOARD_COLS).m_steps));
    app.Frame().UpdateCommandUI();
    QVERIFY(app.Frame().GetAction(ID_IMPROVE_MOVES)->isEnabled());
    app.Frame().GetAction(ID_IMPROVE_MOVES)->trigger();
    QCOMPARE(app.Platform().m_messages, std::vector<std::string>{"记录的步骤没有解完这一关，无法改进!"});
    QCOMPARE(LurdOfSteps(app.Doc().Steps().All()), std::string("ddrR"));

    // Four moves wasted before the pushes; the room needs five moves. The better line replaces
    // the whole one, from the start, wherever the cursor stood.
    app.Platform().m_messages.clear();
    QVERIFY(app.Doc().ReplaceSteps(StepsOfLurd("rrllddrRR", app.Doc().InitialBoard(), BOARD_ROWS, BOARD_COLS).m_steps));
    app.Key(Qt::Key_Space);
    app.Key(Qt::Key_Space);
    for (int command : {ID_IMPROVE_PUSHES, ID_IMPROVE_MOVES})
    {
        app.Frame().GetAction(command)->trigger();
        QCOMPARE(CountSteps(app.Doc(), false), 5);
        QCOMPARE(CountSteps(app.Doc(), true), 2);
        QCOMPARE(app.Doc().Steps().Made(), size_t(0));
        QCOMPARE(app.Doc().Moves(), 0);
    }
    QCOMPARE(app.Platform().m_messages,
             (std::vector<std::string>{"改进后的解答：共推动2次，移动5次\n(原来推动2次，移动9次)\n按空格键察看。",
                                       "改进后的解答：共推动2次，移动5次\n(原来推动2次，移动5次)\n按空格键察看。"}));
    for (int i = 0; i < 5; ++i)
        app.Key(Qt::Key_Space);
    QCOMPARE(app.Platform().m_messages.back(), std::string("完成!共推动2次,移动5次。"));
}

// XSokoban 2: the strong mode's answer there, its loops cut, still has moves to spare.
void CPlayTest::strongSolveImprovesWhenAsked()
{
    CAppUnderTest app;
    app.LoadRealLevel("xsokoban0002.sok");
    app.Doc().CompactBoard();
    const CSolveOutcome strong = app.Doc().RunSearch(ESolveMode::Strong, {});
    const int nStrongMoves = static_cast<int>(strong.m_steps.size());

    QVERIFY(!app.Frame().GetAction(ID_STRONG_IMPROVES)->isChecked());
    app.Frame().GetAction(ID_STRONG_IMPROVES)->trigger();
    QVERIFY(app.Frame().GetAction(ID_STRONG_IMPROVES)->isChecked());
    app.Frame().GetAction(ID_SOLVE_STRONG)->trigger();
    const int nMoves = CountSteps(app.Doc(), false);
    QVERIFY2(nMoves < nStrongMoves, qPrintable(QStringLiteral("%1 moves against the strong mode's %2").arg(nMoves).arg(nStrongMoves)));
    QCOMPARE(app.Platform().m_messages,
             std::vector<std::string>{QStringLiteral("找到一个解!\n共推动%1次，移动%2次\n按空格键察看。")
                                          .arg(CountSteps(app.Doc(), true)).arg(nMoves).toStdString()});
    for (int i = 0; i < nMoves; ++i)
        app.Key(Qt::Key_Space);
    QCOMPARE(app.Platform().m_messages.back(),
             QStringLiteral("完成!共推动%1次,移动%2次。").arg(CountSteps(app.Doc(), true)).arg(nMoves).toStdString());
}

void CPlayTest::cancelledSolveChangesNothing()
{
    CAppUnderTest app;
    // A level the fewest-moves search does not finish in a blink.
    app.LoadRealLevel("xsokoban0001.sok");
    app.Key(Qt::Key_Up);
    app.Key(Qt::Key_Left);
    app.Key(Qt::Key_Backspace);
    QCOMPARE(app.StepsAhead(), 1);
    const CBoards before(app.Doc());
    const std::string line = LurdOfSteps(app.Doc().Steps().All());
    bool bCancelled = false;
    CancelSolveWhenShown(bCancelled);
    app.Frame().GetAction(ID_SOLVE_FEWEST_MOVES)->trigger();
    QVERIFY(bCancelled);
    QVERIFY(before.SameAs(app.Doc()));
    QCOMPARE(LurdOfSteps(app.Doc().Steps().All()), line);
    QCOMPARE(app.StepsAhead(), 1);
    QCOMPARE(app.Doc().Moves(), 1);
    QCOMPARE(app.Platform().m_messages.size(), size_t(1));
    QVERIFY(app.Platform().m_messages[0] != "无解或者已经解答完毕!");
    QVERIFY(!ShownSolveDialog());
}

void CPlayTest::budgetStopsSolve()
{
    CAppUnderTest app;
    app.LoadRealLevel("xsokoban0001.sok");
    const CBoards before(app.Doc());
    app.Frame().SetSearchBudget(256 * 1024);
    app.Frame().GetAction(ID_SOLVE_FEWEST_MOVES)->trigger();
    QVERIFY(before.SameAs(app.Doc()));
    QVERIFY(app.Doc().Steps().IsEmpty());
    QCOMPARE(app.Platform().m_messages.size(), size_t(1));
    QVERIFY(app.Platform().m_messages[0] != "无解或者已经解答完毕!");
}

// Before, the close box was swallowed while the progress dialog showed, and the search went
// on for seconds. Now the close stops the search, waits for it and closes as usual.
void CPlayTest::closeDuringSolve()
{
    CAppUnderTest app;
    app.LoadRealLevel("xsokoban0001.sok");
    QElapsedTimer sinceClose;
    QTimer::singleShot(0, [&app, &sinceClose] {
        QVERIFY(ShownSolveDialog());
        sinceClose.start();
        // As the window manager's close box does: through the window system, where a modal
        // dialog would hold it back.
        app.Frame().windowHandle()->close();
    });
    app.Frame().GetAction(ID_SOLVE_FEWEST_MOVES)->trigger();
    QVERIFY(sinceClose.isValid());
    QVERIFY2(sinceClose.elapsed() < 1000, qPrintable(QString::number(sinceClose.elapsed())));
    QVERIFY(!app.Frame().isVisible());
    QVERIFY(!ShownSolveDialog());
    // Nothing was found, nothing said: the search was stopped for the close.
    QVERIFY(app.Platform().m_messages.empty());
    QVERIFY(app.Doc().Steps().IsEmpty());
}

void CPlayTest::unplayableSaysWhy_data()
{
    QTest::addColumn<std::vector<std::string>>("level");
    QTest::addColumn<QString>("why");
    QTest::newRow("two men") << std::vector<std::string>{"######", "#@$.@#", "######"}
                             << QStringLiteral("图上有2个搬运工，只能有一个，不能玩。");
    QTest::newRow("no man") << std::vector<std::string>{"#####", "# $.#", "#####"}
                            << QStringLiteral("图上没有搬运工，不能玩。");
    QTest::newRow("more boxes") << std::vector<std::string>{"######", "#@$$.#", "######"}
                                << QStringLiteral("箱子有2个，目标点有1个，数目不等，不能玩。");
}

// Before, a level that could not be played said nothing, and arrows and solves silently did
// nothing on it.
void CPlayTest::unplayableSaysWhy()
{
    QFETCH(std::vector<std::string>, level);
    QFETCH(QString, why);
    CAppUnderTest app;
    app.LoadLevel(level);
    QVERIFY(!app.Doc().IsPlayable());
    QCOMPARE(app.Frame().GetMessageText(), why);
    QVERIFY(app.Platform().m_messages.empty());
    // Mended in the editor: on leaving it the reason is gone.
    app.Frame().OnCommand(ID_TOOL_BLANK);
    app.Click(Qt::RightButton, 5, 5);
    QCOMPARE(app.Frame().GetMessageText(), why);
    app.Frame().OnCommand(ID_TOOL_BLANK);
    app.Doc().EditCell({1, 4}, CELL_FLOOR);
    app.Doc().EditCell({1, 3}, CELL_BOX);
    app.Doc().EditCell({1, 2}, CELL_MAN);
    app.Doc().EditCell({1, 1}, CELL_FLOOR);
    app.Doc().EditCell({1, 4}, CELL_GOAL);
    app.Click(Qt::RightButton, 5, 5);
    QVERIFY(app.Doc().IsPlayable());
    QCOMPARE(app.Frame().GetMessageText(), QString());
}

// Before, the counts lived in the status bar's message area: the return to the start, New
// and loading steps left the old counts, and a toolbar prompt left over by a dialog hid them
// and every later move. Now they have a pane of their own, written whenever they change.
void CPlayTest::countsStayInTheirPane()
{
    CAppUnderTest app;
    app.LoadLevel(CORRIDOR);
    app.Key(Qt::Key_Right);
    app.Key(Qt::Key_Right);
    QCOMPARE(app.PaneText(), std::string("推动 1 次,移动 2 次。"));
    app.Frame().OnCommand(ID_RESET_TO_START);
    QCOMPARE(app.PaneText(), std::string("推动 0 次,移动 0 次。"));

    // A prompt that stays (as after a dialog closed over a toolbar button) hides nothing.
    app.Frame().statusBar()->showMessage(QStringLiteral("空白"));
    app.Key(Qt::Key_Right);
    QCOMPARE(app.PaneText(), std::string("推动 0 次,移动 1 次。"));
    QVERIFY(app.Frame().findChild<QLabel*>()->isVisible());
    QCOMPARE(app.MessageText(), std::string("空白"));

    app.Frame().OnCommand(ID_FILE_NEW);
    QCOMPARE(app.PaneText(), std::string("推动 0 次,移动 0 次。"));
}

QTEST_MAIN(CPlayTest)
#include "PlayTest.moc"
