// The board's place in the view: fitting and centring a small and a large level in a small
// and a large window, the zoom steps, pixels to cells and back, and the level's shape that
// decides what is drawn as background.

#include <QTest>

#include <string>
#include <vector>

#include "BoardGeometry.h"
#include "BoardShape.h"

namespace
{

// A board of walls with the lines written from (row, column) on; ' ' is floor.
std::vector<uint8_t> BoardOf(int row, int column, const std::vector<std::string>& lines)
{
    std::vector<uint8_t> board(BOARD_CELLS, CELL_WALL);
    for (size_t r = 0; r < lines.size(); ++r)
        for (size_t c = 0; c < lines[r].size(); ++c)
        {
            const char ch = lines[r][c];
            board[(row + r) * BOARD_COLS + column + c] =
                ch == '#' ? CELL_WALL : ch == '$' ? CELL_BOX : ch == '.' ? CELL_GOAL : ch == '@' ? CELL_MAN : CELL_FLOOR;
        }
    return board;
}

} // namespace

class CGeometryTest : public QObject
{
    Q_OBJECT

private slots:
    void fitAndCentre_data();
    void fitAndCentre();
    void zoomSteps();
    void classicView();
    void levelShape_data();
    void levelShape();
    void noLevelShowsEveryWall();
};

void CGeometryTest::fitAndCentre_data()
{
    QTest::addColumn<QRect>("cells");
    QTest::addColumn<QSize>("viewport");
    QTest::addColumn<int>("cellPixels");
    QTest::addColumn<QPoint>("corner");   // where the level's top-left cell is drawn

    // Microban's first level is 6 cells wide and 7 high; a level of Sasquatch VII fills
    // 25 x 25; editing shows the whole 30 x 25 board.
    const QRect small(4, 3, 6, 7), large(0, 0, 25, 25), board(0, 0, 30, 25);
    // 600 / 7 allows 85: the steps above 32 are whole factors, so 64, and the rest is shared
    // out; a large window fits no more than three times the icons' size.
    QTest::newRow("small in 800x600") << small << QSize(800, 600) << 64 << QPoint(208, 76);
    QTest::newRow("small in 1920x1080") << small << QSize(1920, 1080) << 96 << QPoint(672, 204);
    // Below 32 any whole size that fits: smooth scaling.
    QTest::newRow("large in 800x600") << large << QSize(800, 600) << 24 << QPoint(100, 0);
    QTest::newRow("large in 1920x1080") << large << QSize(1920, 1080) << 32 << QPoint(560, 140);
    QTest::newRow("board in 800x600") << board << QSize(800, 600) << 24 << QPoint(40, 0);
    QTest::newRow("board in 1920x1080") << board << QSize(1920, 1080) << 32 << QPoint(480, 140);
    // So small a window that nothing fits: the smallest size, and scrolling.
    QTest::newRow("large in 100x100") << large << QSize(100, 100) << MIN_CELL_PIXELS << QPoint(0, 0);
}

void CGeometryTest::fitAndCentre()
{
    QFETCH(QRect, cells);
    QFETCH(QSize, viewport);
    QFETCH(int, cellPixels);
    QFETCH(QPoint, corner);

    QCOMPARE(FitCellPixels(cells.size(), viewport), cellPixels);
    const CBoardGeometry geometry = CBoardGeometry::Centred(cells, cellPixels, viewport);
    QCOMPARE(geometry.ShownCells(), cells);
    QCOMPARE(geometry.ContentSize(), (cells.size() * cellPixels).expandedTo(viewport));

    // Each corner cell of the level lies where the centring puts it, and maps back both ways.
    const QPoint corners[] = {cells.topLeft(), cells.topRight(), cells.bottomLeft(), cells.bottomRight()};
    for (const QPoint& cell : corners)
    {
        const QRect boardRect(cell * CELL_PIXELS, QSize(CELL_PIXELS, CELL_PIXELS));
        const QRect drawn = geometry.ContentRectOf(boardRect);
        QCOMPARE(drawn, QRect(corner + (cell - cells.topLeft()) * cellPixels, QSize(cellPixels, cellPixels)));
        // Every screen pixel of the drawn cell belongs to the cell, the first and the last.
        QCOMPARE(CellAtBoardPoint(geometry.BoardPointOf(drawn.topLeft())), cell);
        QCOMPARE(CellAtBoardPoint(geometry.BoardPointOf(drawn.bottomRight())), cell);
        // Beyond its top-left pixel lies the cell before it.
        QCOMPARE(CellAtBoardPoint(geometry.BoardPointOf(drawn.topLeft() - QPoint(1, 1))), cell - QPoint(1, 1));
        // A board pixel comes back from its screen pixel exactly whenever a cell has at
        // least as many screen pixels as board pixels.
        const QPoint boardPoint = boardRect.topLeft() + QPoint(15, 16);
        const QPoint back = geometry.BoardPointOf(geometry.ContentPointOf(boardPoint));
        if (cellPixels >= CELL_PIXELS)
            QCOMPARE(back, boardPoint);
        else
            QVERIFY((back - boardPoint).manhattanLength() <= 2 * CELL_PIXELS / cellPixels);
    }
}

void CGeometryTest::zoomSteps()
{
    // Up from 32 in whole factors of the icon size, below it in quarters, within 8 and 256.
    QCOMPARE(ZoomInCellPixels(24), 32);
    QCOMPARE(ZoomInCellPixels(27), 32);
    QCOMPARE(ZoomInCellPixels(32), 64);
    QCOMPARE(ZoomInCellPixels(48), 64);
    QCOMPARE(ZoomInCellPixels(64), 96);
    QCOMPARE(ZoomInCellPixels(MAX_CELL_PIXELS), MAX_CELL_PIXELS);
    QCOMPARE(ZoomOutCellPixels(96), 64);
    QCOMPARE(ZoomOutCellPixels(64), 32);
    QCOMPARE(ZoomOutCellPixels(48), 32);
    QCOMPARE(ZoomOutCellPixels(32), 24);
    QCOMPARE(ZoomOutCellPixels(27), 24);
    QCOMPARE(ZoomOutCellPixels(MIN_CELL_PIXELS), MIN_CELL_PIXELS);
}

void CGeometryTest::classicView()
{
    // The whole board 1:1 from the corner, scrolling over 928 x 768 whatever the window.
    const CBoardGeometry geometry = CBoardGeometry::Classic();
    QCOMPARE(geometry.CellPixels(), CELL_PIXELS);
    QCOMPARE(geometry.ContentSize(), QSize(928, 768));
    QCOMPARE(geometry.BoardPointOf(QPoint(47, 80)), QPoint(47, 80));
    QCOMPARE(geometry.ContentRectOf(QRect(64, 32, 32, 32)), QRect(64, 32, 32, 32));
    // The cell under a point: (31, 31) is still in the first cell.
    QCOMPARE(CellAtBoardPoint(QPoint(31, 31)), QPoint(0, 0));
    QCOMPARE(CellAtBoardPoint(QPoint(32, 31)), QPoint(1, 0));
    // Above or left of the board the cell is off it, not row or column 0.
    QCOMPARE(CellAtBoardPoint(QPoint(-1, -20)), QPoint(-1, -1));
}

void CGeometryTest::levelShape_data()
{
    // The level as the reader places it, from the board's top-left corner, in a board of
    // walls; and what a player should see: '-' floor outside the level, ',' the brick field
    // around it, anything else the level itself.
    QTest::addColumn<std::vector<std::string>>("lines");
    QTest::addColumn<std::vector<std::string>>("seen");
    QTest::addColumn<QRect>("levelCells");
    // Floor after a row's last wall is outside, and so is a gap that the board's own walls
    // close above a line of the level's walls: the man cannot come there. A pocket that his
    // region's walls enclose is part of the level.
    QTest::newRow("gap and pocket")
        << std::vector<std::string>{"#######   ", "#@ $ .#   ", "# ### ####", "# # # #  #", "# ### ####", "#     #",
                                    "#######"}
        << std::vector<std::string>{"#######---", "#@ $ .#---", "# ### #,,,", "# # # #--,", "# ### #,,,", "#     #,,,",
                                    "#######,,,"}
        << QRect(QPoint(0, 0), QPoint(6, 6));
    // A thick outer wall: the brick behind a one-cell notch touches nothing inside, but left
    // out the outline would show a hole.
    QTest::newRow("notch")
        << std::vector<std::string>{"#####", "#@  #", "#  ##", "#  ##", "#  ##", "#   #", "#####"}
        << std::vector<std::string>{"#####,", "#@  #,", "#  ##,", "#  ##,", "#  ##,", "#   #,", "#####,"}
        << QRect(QPoint(0, 0), QPoint(4, 6));
    // Being drawn, without a man yet: what walls cut off from the edge is the level.
    QTest::newRow("no man")
        << std::vector<std::string>{"  #####  ", "###   #  ", "#   .####", "#########"}
        << std::vector<std::string>{"--#####--", "###   #--", "#   .##,,", "######,,,"}
        << QRect(QPoint(0, 0), QPoint(6, 3));
}

void CGeometryTest::levelShape()
{
    QFETCH(std::vector<std::string>, lines);
    QFETCH(std::vector<std::string>, seen);
    QFETCH(QRect, levelCells);
    const std::vector<uint8_t> board = BoardOf(0, 0, lines);
    const CBoardShape shape(board.data());
    for (int row = 0; row < static_cast<int>(seen.size()); ++row)
    {
        std::string shown;
        for (int column = 0; column < static_cast<int>(seen[row].size()); ++column)
        {
            const int cell = row * BOARD_COLS + column;
            shown += shape.IsOutside(cell) ? '-' : shape.IsBeyondLevel(cell) ? ',' : seen[row][column] == '-' || seen[row][column] == ',' ? '?' : seen[row][column];
        }
        QCOMPARE(shown, seen[row]);
    }
    // Far from the level the board's walls are the brick field.
    QVERIFY(shape.IsBeyondLevel(20 * BOARD_COLS + 20));
    QCOMPARE(shape.LevelCells(), levelCells);
}

void CGeometryTest::noLevelShowsEveryWall()
{
    // A new board of walls has no inside: the whole board, every wall shown.
    const std::vector<uint8_t> board(BOARD_CELLS, CELL_WALL);
    const CBoardShape shape(board.data());
    QCOMPARE(shape.LevelCells(), QRect(0, 0, BOARD_COLS, BOARD_ROWS));
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
        QVERIFY(!shape.IsBeyondLevel(cell) && !shape.IsOutside(cell));
}

QTEST_APPLESS_MAIN(CGeometryTest)
#include "GeometryTest.moc"
