// Editing as players expect it: a stroke paints every cell it passes, the chosen tool shows
// checked, and the status bar says how to leave edit mode.

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

#include <algorithm>

#include "AppFixture.h"
#include "Resource.h"

namespace
{

const std::vector<std::string> ROOM = {
    "##########",
    "#@       #",
    "#        #",
    "#  $   . #",
    "##########",
};

int Centre(int index)
{
    return index * 32 + 16;
}

// The pointer moved to a board pixel with the left button held.
void DragTo(CAppUnderTest& app, int x, int y)
{
    const QPoint client = app.View().ClientPointOf(QPoint(x, y));
    QMouseEvent event(QEvent::MouseMove, client, app.View().viewport()->mapToGlobal(client),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(app.View().viewport(), &event);
}

} // namespace

class CEditTest : public QObject
{
    Q_OBJECT

private slots:
    void strokePaintsEveryCellPassed();
    void moveWithoutButtonPaintsNothing();
    void chosenToolChecked();
    void hintSaysHowToLeave();
    void cornersOfCellPaintIt_data();
    void cornersOfCellPaintIt();
};

void CEditTest::strokePaintsEveryCellPassed()
{
    CAppUnderTest app;
    app.LoadLevel(ROOM);
    app.Frame().OnCommand(ID_TOOL_WALL);
    // The editing tools' cell is the nearest corner's: the top-left corner of a cell hits it.
    QTest::mousePress(app.View().viewport(), Qt::LeftButton, Qt::NoModifier, app.View().ClientPointOf(QPoint(2 * 32, 2 * 32)));
    QCOMPARE(app.Cell(2, 2), CELL_WALL);
    QCOMPARE(app.Cell(2, 3), CELL_FLOOR);
    // One quick move across five cells paints all of them, and no cell off the line.
    DragTo(app, 7 * 32, 2 * 32);
    for (int column = 2; column <= 7; ++column)
        QCOMPARE(app.Cell(2, column), CELL_WALL);
    QCOMPARE(app.Cell(2, 8), CELL_FLOOR);
    QCOMPARE(app.Cell(1, 5), CELL_FLOOR);
    QCOMPARE(app.Cell(3, 5), CELL_FLOOR);
    // Then down a column: the stroke goes on from where it was.
    DragTo(app, 7 * 32, 3 * 32);
    QCOMPARE(app.Cell(3, 7), CELL_WALL);
    QTest::mouseRelease(app.View().viewport(), Qt::LeftButton, Qt::NoModifier, app.View().ClientPointOf(QPoint(7 * 32, 3 * 32)));
    // The start position holds the strokes too, as it does a click.
    QCOMPARE(app.Doc().InitialBoard()[2 * BOARD_COLS + 5], CELL_WALL);
    QVERIFY(app.Doc().IsModified());
}

void CEditTest::moveWithoutButtonPaintsNothing()
{
    CAppUnderTest app;
    app.LoadLevel(ROOM);
    app.Frame().OnCommand(ID_TOOL_GOAL);
    app.Click(Qt::LeftButton, 2 * 32, 1 * 32);
    QCOMPARE(app.Cell(1, 2), CELL_GOAL);
    app.Move(6 * 32, 1 * 32);
    QCOMPARE(app.Cell(1, 4), CELL_FLOOR);
    QCOMPARE(app.Cell(1, 6), CELL_FLOOR);
    // In play a held button paints nothing either.
    app.Click(Qt::RightButton, 10, 10);
    DragTo(app, Centre(8), Centre(2));
    QCOMPARE(app.Cell(2, 8), CELL_FLOOR);
}

void CEditTest::chosenToolChecked()
{
    CAppUnderTest app;
    const int tools[] = {ID_TOOL_WALL, ID_TOOL_BLANK, ID_TOOL_GOAL, ID_TOOL_BOX,
                         ID_TOOL_BOX_ON_GOAL, ID_TOOL_MAN, ID_TOOL_MAN_ON_GOAL};
    const auto checked = [&app, &tools] {
        std::vector<int> ids;
        for (int nID : tools)
            if (app.Frame().GetAction(nID)->isChecked())
                ids.push_back(nID);
        return ids;
    };
    QCOMPARE(checked(), std::vector<int>());
    for (int nID : tools)
    {
        app.Frame().GetAction(nID)->trigger();
        QCOMPARE(checked(), std::vector<int>{nID});
    }
    // Choosing the chosen tool again keeps it.
    app.Frame().GetAction(ID_TOOL_MAN_ON_GOAL)->trigger();
    QCOMPARE(checked(), std::vector<int>{ID_TOOL_MAN_ON_GOAL});
    app.Click(Qt::RightButton, 10, 10);
    QCOMPARE(checked(), std::vector<int>());
}

void CEditTest::hintSaysHowToLeave()
{
    CAppUnderTest app;
    QCOMPARE(app.Frame().GetEditHint(), QString());
    app.Frame().OnCommand(ID_TOOL_BOX);
    QCOMPARE(app.Frame().GetEditHint(), QStringLiteral("编辑中：单击鼠标右键回到游戏"));
    // The pointer's cell goes into the message area beside it, and the note stays.
    app.Move(47, 80);
    QVERIFY(app.Frame().GetMessageText().startsWith(QStringLiteral("光标处在第")));
    QCOMPARE(app.Frame().GetEditHint(), QStringLiteral("编辑中：单击鼠标右键回到游戏"));
    // At the window's first width the message area, left of the panes still shown, holds a
    // cell of two-digit row and column whole.
    QApplication::processEvents();
    QStatusBar* pStatus = app.Frame().statusBar();
    int nPanesLeft = pStatus->width();
    for (const QLabel* pPane : pStatus->findChildren<QLabel*>())
        if (pPane->isVisible())
            nPanesLeft = std::min(nPanesLeft, pPane->x());
    QVERIFY(nPanesLeft >= pStatus->fontMetrics().horizontalAdvance(QStringLiteral("光标处在第10行第10列。")));
    app.Click(Qt::RightButton, 10, 10);
    QCOMPARE(app.Frame().GetEditHint(), QString());
}

void CEditTest::cornersOfCellPaintIt_data()
{
    QTest::addColumn<int>("zoomIns");   // from 1:1
    QTest::newRow("32 px") << 0;
    QTest::newRow("64 px") << 1;
    QTest::newRow("96 px") << 2;
}

void CEditTest::cornersOfCellPaintIt()
{
    QFETCH(int, zoomIns);
    CAppUnderTest app;
    app.LoadLevel(ROOM);
    app.Frame().OnCommand(ID_TOOL_GOAL);
    app.Frame().OnCommand(ID_VIEW_CLASSIC);
    for (int i = 0; i < zoomIns; ++i)
        app.Frame().OnCommand(ID_VIEW_ZOOM_IN);
    // Each of the four corner pixels of cell (2, 2) as drawn, and its centre, paints that
    // cell and names it in the status bar.
    const CBoardGeometry& geometry = app.View().Geometry();
    const QPoint scroll(app.View().horizontalScrollBar()->value(), app.View().verticalScrollBar()->value());
    const QRect drawn = geometry.ContentRectOf(QRect(2 * 32, 2 * 32, 32, 32)).translated(-scroll);
    for (const QPoint& point : {drawn.topLeft(), drawn.topRight(), drawn.bottomLeft(), drawn.bottomRight(), drawn.center()})
    {
        QVERIFY(app.View().viewport()->rect().contains(point));
        app.Doc().EditCell({2, 2}, CELL_FLOOR);
        QTest::mouseMove(app.View().viewport(), point);
        QCOMPARE(app.Frame().GetMessageText(), QStringLiteral("光标处在第2行第2列。"));
        QTest::mouseClick(app.View().viewport(), Qt::LeftButton, Qt::NoModifier, point);
        QCOMPARE(app.Cell(2, 2), CELL_GOAL);
        for (const auto& [row, column] : {std::pair{1, 2}, {3, 2}, {2, 1}, {2, 3}, {3, 1}, {1, 3}})
            QCOMPARE(app.Cell(row, column), CELL_FLOOR);
    }
}

QTEST_MAIN(CEditTest)
#include "EditTest.moc"
