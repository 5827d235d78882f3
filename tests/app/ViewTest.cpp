// The board view: the level centred and fitted, the whole board in edit mode, the zoom, the
// background outside the level; and the classic painting: icons by cell code and facing,
// white for unknown codes, and the scroll range.

#include <QScrollBar>
#include <QTest>

#include "AppFixture.h"
#include "Pictures.h"
#include "Resource.h"

namespace
{

QImage CellImage(CAppUnderTest& app, int row, int column)
{
    app.View().SetClassicView(true);
    app.View().horizontalScrollBar()->setValue(0);
    app.View().verticalScrollBar()->setValue(0);
    const QImage shot = app.View().viewport()->grab().toImage();
    return shot.copy(column * 32, row * 32, 32, 32).convertToFormat(QImage::Format_ARGB32);
}

QImage IconImage(int nID)
{
    return LoadIconResource(nID).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class CViewTest : public QObject
{
    Q_OBJECT

private slots:
    void cellIcons_data();
    void cellIcons();
    void unknownCodeStaysWhite();
    void scrollRange();
    void levelFittedAndCentred();
    void editModeShowsWholeBoard();
    void zoomCommands();
    void outsideFloorIsBackground();
    void outsideOfRealLevels_data();
    void tinyLevelInLargeWindowIsSharp();
    void zoomKeptBetweenModesCentred();
    void outsideOfRealLevels();
};

void CViewTest::cellIcons_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("icon");
    QTest::newRow("wall") << int(CELL_WALL) << 1 << IDI_WALL;
    QTest::newRow("floor") << int(CELL_FLOOR) << 1 << IDI_FLOOR;
    QTest::newRow("goal") << int(CELL_GOAL) << 1 << IDI_GOAL;
    QTest::newRow("box") << int(CELL_BOX) << 1 << IDI_BOX;
    QTest::newRow("box on goal") << int(CELL_BOX_ON_GOAL) << 1 << IDI_BOX_ON_GOAL;
    QTest::newRow("man up") << int(CELL_MAN) << 0 << IDI_MAN_UP;
    QTest::newRow("man right") << int(CELL_MAN) << 1 << IDI_MAN_RIGHT;
    QTest::newRow("man down") << int(CELL_MAN) << 2 << IDI_MAN_DOWN;
    QTest::newRow("man left") << int(CELL_MAN) << 3 << IDI_MAN_LEFT;
    QTest::newRow("man on goal up") << int(CELL_MAN_ON_GOAL) << 0 << IDI_MAN_ON_GOAL_UP;
    QTest::newRow("man on goal right") << int(CELL_MAN_ON_GOAL) << 1 << IDI_MAN_ON_GOAL_RIGHT;
    QTest::newRow("man on goal down") << int(CELL_MAN_ON_GOAL) << 2 << IDI_MAN_ON_GOAL_DOWN;
    QTest::newRow("man on goal left") << int(CELL_MAN_ON_GOAL) << 3 << IDI_MAN_ON_GOAL_LEFT;
}

void CViewTest::cellIcons()
{
    QFETCH(int, code);
    QFETCH(int, direction);
    QFETCH(int, icon);
    CAppUnderTest app;
    if (code & CELL_MAN)
    {
        // The man steps in the direction from the middle, onto floor or onto a goal.
        if (code & CELL_GOAL)
            app.LoadLevel({"#######", "#  .  #", "# .@. #", "#  .  #", "#$$ $$#", "#######"});
        else
            app.LoadLevel({"#######", "#     #", "#  @  #", "#     #", "#######"});
        QVERIFY(app.Doc().Move(direction));
        const CCell man = CCell{2, 3} + DIRECTION_DELTAS[direction];
        QCOMPARE(CellImage(app, man.m_row, man.m_col), IconImage(icon));
        return;
    }
    QVERIFY(app.Doc().EditCell({2, 3}, static_cast<uint8_t>(code)));
    QCOMPARE(app.Doc().Direction(), direction);
    QCOMPARE(CellImage(app, 2, 3), IconImage(icon));
}

void CViewTest::unknownCodeStaysWhite()
{
    CAppUnderTest app;
    QVERIFY(app.Doc().EditCell({1, 1}, CELL_MARK));
    QImage white(32, 32, QImage::Format_ARGB32);
    white.fill(Qt::white);
    QCOMPARE(CellImage(app, 1, 1), white);
}

void CViewTest::scrollRange()
{
    // The scrollable size is 928 x 768: at the end of both bars the client ends there, so
    // column 29 and row 24 are seen only in a client larger than that.
    CAppUnderTest app;
    CQuovixView& view = app.View();
    app.Frame().OnCommand(ID_VIEW_CLASSIC);
    QCOMPARE(view.horizontalScrollBar()->maximum() + view.viewport()->width(), 928);
    QCOMPARE(view.verticalScrollBar()->maximum() + view.viewport()->height(), 768);
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QCOMPARE(view.BoardPointOf(QPoint(view.viewport()->width() - 1, view.viewport()->height() - 1)),
             QPoint(927, 767));
}

namespace
{

// Microban's third level: 9 columns by 6 rows inside a 30 x 25 board.
const char MICROBAN_3[] = "microban01_0003.sok";

// The colour at the middle of a board cell as the view shows it now.
QColor ColourAtCell(CAppUnderTest& app, int row, int column)
{
    const QRect drawn = app.View().Geometry().ContentRectOf(QRect(column * 32, row * 32, 32, 32));
    const QPoint client = drawn.center() - QPoint(app.View().horizontalScrollBar()->value(),
                                                  app.View().verticalScrollBar()->value());
    return app.View().viewport()->grab().toImage().pixelColor(client);
}

} // namespace

void CViewTest::levelFittedAndCentred()
{
    CAppUnderTest app;
    app.Frame().resize(800, 600);
    QTRY_COMPARE(app.Frame().size(), QSize(800, 600));
    app.LoadRealLevel(MICROBAN_3);
    CQuovixView& view = app.View();
    const CBoardGeometry& geometry = view.Geometry();
    // The level's cells, and no more, at the largest step that fits, centred.
    const QRect level = geometry.ShownCells();
    QCOMPARE(level, QRect(0, 0, 9, 6));
    QCOMPARE(geometry.CellPixels(), FitCellPixels(level.size(), view.viewport()->size()));
    QVERIFY(geometry.CellPixels() > 32 && geometry.CellPixels() % 16 == 0);
    const QRect drawn = geometry.ContentRectOf(QRect(level.topLeft() * 32, level.size() * 32));
    const QRect client = view.viewport()->rect();
    QVERIFY(client.contains(drawn));
    QVERIFY(std::abs((drawn.left() - client.left()) - (client.right() - drawn.right())) <= 1);
    QVERIFY(std::abs((drawn.top() - client.top()) - (client.bottom() - drawn.bottom())) <= 1);
    QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
    QCOMPARE(view.verticalScrollBar()->maximum(), 0);
    // Around it the background; on it the icons.
    const QImage shot = view.viewport()->grab().toImage();
    QCOMPARE(shot.pixelColor(2, 2), VIEW_BACKGROUND);
    QCOMPARE(shot.pixelColor(client.right() - 2, client.bottom() - 2), VIEW_BACKGROUND);
    const auto [manRow, manColumn] = app.ManCell();
    QVERIFY(ColourAtCell(app, manRow, manColumn) != VIEW_BACKGROUND);
    // A click on a drawn cell is a click on that cell: the man walks there.
    app.Click(Qt::LeftButton, (manColumn + 1) * 32 + 16, manRow * 32 + 16);
    QTRY_COMPARE(app.ManCell(), std::make_pair(manRow, manColumn + 1));
}

void CViewTest::editModeShowsWholeBoard()
{
    CAppUnderTest app;
    app.LoadRealLevel(MICROBAN_3);
    const QRect level = app.View().Geometry().ShownCells();
    app.Frame().OnCommand(ID_TOOL_WALL);
    QCOMPARE(app.View().Geometry().ShownCells(), QRect(0, 0, BOARD_COLS, BOARD_ROWS));
    // The brick field beyond the level can be drawn on, so it shows.
    QVERIFY(ColourAtCell(app, 20, 25) != VIEW_BACKGROUND);
    // Drawing reaches the far corner of the board.
    app.Frame().OnCommand(ID_TOOL_GOAL);
    app.Click(Qt::LeftButton, 28 * 32 + 4, 23 * 32 + 4);
    QCOMPARE(app.Cell(23, 28), CELL_GOAL);
    app.Frame().OnCommand(ID_TOOL_WALL);
    app.Click(Qt::LeftButton, 28 * 32 + 4, 23 * 32 + 4);
    // Back in play, the level alone again; beyond it, background.
    app.Click(Qt::RightButton, 10, 10);
    QCOMPARE(app.View().Geometry().ShownCells(), level);
}

void CViewTest::zoomCommands()
{
    CAppUnderTest app;
    app.LoadRealLevel(MICROBAN_3);
    CQuovixView& view = app.View();
    const int nFitted = view.Geometry().CellPixels();
    app.Key(Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(view.Geometry().CellPixels(), ZoomInCellPixels(nFitted));
    app.Key(Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(view.Geometry().CellPixels(), ZoomInCellPixels(ZoomInCellPixels(nFitted)));
    // Larger than the window: it scrolls.
    QVERIFY(view.horizontalScrollBar()->maximum() > 0 || view.verticalScrollBar()->maximum() > 0);
    app.Key(Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(view.Geometry().CellPixels(), ZoomInCellPixels(nFitted));
    app.Key(Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(view.Geometry().CellPixels(), nFitted);
    // The classic view from the View menu, checked while it is on; fitting leaves it.
    QAction* pClassic = app.Frame().GetAction(ID_VIEW_CLASSIC);
    pClassic->trigger();
    QVERIFY(pClassic->isChecked());
    QCOMPARE(view.Geometry().CellPixels(), 32);
    QCOMPARE(view.Geometry().ContentSize(), QSize(928, 768));
    app.Key(Qt::Key_0, Qt::ControlModifier);
    QVERIFY(!view.IsClassicView());
    QVERIFY(!pClassic->isChecked());
    QCOMPARE(view.Geometry().CellPixels(), nFitted);
}

void CViewTest::outsideFloorIsBackground()
{
    // The first row's floor after its wall lies outside the level.
    CAppUnderTest app;
    app.LoadLevel({"#####   ", "#@$.#", "#####"});
    QVERIFY(app.Doc().IsPlayable());
    app.Frame().OnCommand(ID_TOOL_WALL);   // edit mode: that cell is on screen
    QCOMPARE(app.Cell(0, 6), CELL_FLOOR);
    QCOMPARE(ColourAtCell(app, 0, 6), VIEW_BACKGROUND);
    // Walls beyond the level show while editing (smoothly scaled bricks).
    const QColor brick = ColourAtCell(app, 0, 10);
    QVERIFY(brick != VIEW_BACKGROUND && brick != QColor(Qt::white));
    // The classic view shows the board as a brick field with the level in it: outside floor
    // is brick there too, and not a room of floor.
    QCOMPARE(CellImage(app, 0, 6), IconImage(IDI_WALL));
    QCOMPARE(CellImage(app, 1, 1), IconImage(IDI_MAN_RIGHT));
    QCOMPARE(app.Cell(0, 6), CELL_FLOOR);
}

void CViewTest::outsideOfRealLevels_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("background");
    // XSokoban 1: a gap of floor above the long corridor, closed by the board's own walls
    // above it, is outside, and so are those walls.
    QTest::newRow("XSokoban 1 gap") << "xsokoban0001.sok" << 5 << 11 << true;
    QTest::newRow("XSokoban 1 walls above the gap") << "xsokoban0001.sok" << 4 << 11 << true;
    QTest::newRow("XSokoban 1 wall below the gap") << "xsokoban0001.sok" << 6 << 11 << false;
    // XSokoban 29: the thick right wall keeps its brick behind the notch.
    QTest::newRow("XSokoban 29 notch") << "xsokoban0029.sok" << 7 << 18 << false;
}

void CViewTest::outsideOfRealLevels()
{
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, background);
    CAppUnderTest app;
    app.Frame().resize(900, 700);
    QTRY_COMPARE(app.Frame().size(), QSize(900, 700));
    app.LoadRealLevel(file.toStdString());
    QVERIFY(app.Doc().IsPlayable());
    QVERIFY(app.View().Geometry().ShownCells().contains(QPoint(column, row)));
    QCOMPARE(ColourAtCell(app, row, column) == VIEW_BACKGROUND, background);
}

void CViewTest::tinyLevelInLargeWindowIsSharp()
{
    // A maximised window and a level of three cells: no larger than three times the icons,
    // and every icon pixel a whole square of screen pixels, not a blur.
    CAppUnderTest app;
    app.Frame().resize(1900, 1050);
    QTRY_COMPARE(app.Frame().size(), QSize(1900, 1050));
    app.LoadLevel({"#####", "#@$.#", "#####"});
    const CBoardGeometry& geometry = app.View().Geometry();
    QCOMPARE(geometry.CellPixels(), 3 * 32);
    const QRect drawn = geometry.ContentRectOf(QRect(2 * 32, 1 * 32, 32, 32));
    const QImage shot = app.View().viewport()->grab().toImage().copy(drawn).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shot, IconImage(IDI_BOX).scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// Before, zooming in the editor and scrolling there left play with the level's left edge cut off.
void CViewTest::zoomKeptBetweenModesCentred()
{
    CAppUnderTest app;
    app.LoadRealLevel("xsokoban0001.sok");
    app.Frame().OnCommand(ID_TOOL_WALL);
    app.Frame().OnCommand(ID_VIEW_ZOOM_IN);
    app.Frame().OnCommand(ID_VIEW_ZOOM_IN);
    const int nZoom = app.View().Geometry().CellPixels();
    QScrollBar* pBar = app.View().horizontalScrollBar();
    pBar->setValue(pBar->maximum());
    app.Click(Qt::RightButton, 5, 5);
    // Play keeps the editor's zoom and shows the level from its middle.
    QCOMPARE(app.View().Geometry().CellPixels(), nZoom);
    QVERIFY(pBar->maximum() > 0);
    QCOMPARE(pBar->value(), pBar->maximum() / 2);
}

QTEST_MAIN(CViewTest)
#include "ViewTest.moc"
