// The solver's grid: what construction takes off the board, and the two grid fills.

#include <gtest/gtest.h>

#include <algorithm>

#include "exact/Fill.h"
#include "exact/Grid.h"
#include "TestBoard.h"

TEST(Grid, ListsBoxesGoalsAndManInGridOrderAndClearsThemFromTheCells)
{
    const CTestBoard board = BoardFromText({
        "######",
        "#$ * #",
        "#.+ $#",
        "######",
    });
    const CGrid grid(board.Data(), board.m_nRows, board.m_nCols);

    EXPECT_EQ(grid.CellCount(), 24);
    EXPECT_FALSE(grid.IsDeclined());
    EXPECT_EQ(grid.BoxStart(), (std::vector<uint16_t>{7, 9, 16}));
    EXPECT_EQ(grid.Goals(), (std::vector<uint16_t>{9, 13, 14}));
    EXPECT_EQ(grid.ManStart(), board.Offset(2, 2));
    EXPECT_EQ(grid.DirOffset(0), -6);
    EXPECT_EQ(grid.DirOffset(3), -1);

    // Box on goal and man on goal leave the goal; boxes and the man leave floor.
    EXPECT_EQ(grid.Cells()[board.Offset(1, 3)], CELL_GOAL);
    EXPECT_EQ(grid.Cells()[board.Offset(2, 2)], CELL_GOAL);
    EXPECT_EQ(grid.Cells()[board.Offset(1, 1)], CELL_FLOOR);
    EXPECT_TRUE(std::all_of(grid.Cells(), grid.Cells() + grid.CellCount(), [](uint8_t c) {
        return c == CELL_FLOOR || c == CELL_WALL || c == CELL_GOAL;
    }));
}

TEST(Grid, BoardsBeyondSignedByteCountsOrWithUnequalCountsAreDeclinedWithTheirBoxesKept)
{
    std::vector<std::string> lines = {"############################"};
    for (int r = 0; r < 10; ++r)
        lines.push_back("#$.$.$.$.$.$.$.$.$.$.$.$.$.#"); // 130 boxes and 130 goals
    lines.push_back("#@                         #");
    lines.push_back("############################");
    const CTestBoard many = BoardFromText(lines);
    const CGrid manyGrid(many.Data(), many.m_nRows, many.m_nCols);
    EXPECT_TRUE(manyGrid.IsDeclined());
    EXPECT_EQ(manyGrid.BoxCount(), 0);
    EXPECT_EQ(manyGrid.Cells()[many.Offset(1, 1)], CELL_BOX) << "the boxes stay and block a walk";
    EXPECT_EQ(manyGrid.ManStart(), many.Offset(11, 1));

    const CTestBoard unequal = BoardFromText({"######", "#@$..#", "######"});
    EXPECT_TRUE(CGrid(unequal.Data(), unequal.m_nRows, unequal.m_nCols).IsDeclined());
}

TEST(Fill, FloodFillMarksTheConnectedCellsOnly)
{
    const CTestBoard board = BoardFromText({
        "#######",
        "#  #  #",
        "# ##  #",
        "#   # #",
        "#######",
    });
    std::vector<uint8_t> grid(board.m_cells);
    grid[board.Offset(3, 3)] = CELL_BOX; // no wall bit: passable
    FloodFill(grid.data(), board.m_nCols, board.Offset(1, 1));
    for (int r = 0; r < board.m_nRows; ++r)
        for (int c = 0; c < board.m_nCols; ++c)
        {
            const bool bLeftRegion = c >= 1 && ((r == 1 && c <= 2) || (r == 2 && c == 1) || (r == 3 && c <= 3));
            EXPECT_EQ(grid[board.Offset(r, c)] == CELL_MARK, bLeftRegion) << r << "," << c;
        }

    // A cell walled in on all four sides marks only itself.
    std::vector<uint8_t> single(BoardFromText({"###", "# #", "###"}).m_cells);
    FloodFill(single.data(), 3, 4);
    EXPECT_EQ(std::count(single.begin(), single.end(), CELL_MARK), 1);
}

TEST(Fill, ManDistancesGoRoundBoxesAndMarkTheReachedCells)
{
    const CTestBoard board = BoardFromText({
        "#######",
        "#@$   #",
        "#   $ #",
        "#######",
    });
    const CGrid solverGrid(board.Data(), board.m_nRows, board.m_nCols);
    std::vector<uint8_t> grid(solverGrid.Cells(), solverGrid.Cells() + solverGrid.CellCount());
    for (uint16_t box : solverGrid.BoxStart())
        grid[box] = CELL_BOX;
    CManDistances distances(solverGrid.CellCount());
    distances.Fill(grid.data(), solverGrid.DirOffsets(), board.Offset(1, 1));

    EXPECT_EQ(distances.At(board.Offset(1, 1)), 0);
    EXPECT_EQ(distances.At(board.Offset(2, 2)), 2); // below the first box
    EXPECT_EQ(distances.At(board.Offset(1, 3)), 4); // round under the first box
    EXPECT_EQ(distances.At(board.Offset(2, 3)), 3);
    EXPECT_EQ(distances.At(board.Offset(2, 5)), 7); // round over the second box
    EXPECT_EQ(grid[board.Offset(1, 5)], CELL_MARK);
    EXPECT_EQ(grid[board.Offset(1, 2)], CELL_BOX) << "boxes are not entered";
}
