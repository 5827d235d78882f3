// Construction of the solver and the two grid fills.

#include <gtest/gtest.h>

#include <algorithm>

#include "Solver.h"
#include "TestBoard.h"

namespace
{
// Turns a pointer into the solver's own grid into a cell index, comparable with the board's
// Offset.
int OffsetOf(const CSolver& solver, const uint8_t* cell)
{
    return int(cell - solver.m_pCells);
}
} // namespace

// The box on a goal at (1,3) must appear in both the box and the goal list, and the man's goal at
// (2,2) in the goal list, so the constructor has to split combined codes into their parts.
TEST(SolverState, ListsBoxesGoalsAndManInGridOrderAndClearsThemFromTheGrid)
{
    const CTestBoard board = BoardFromText({
        "######",
        "#$ * #",
        "#.+ $#",
        "######",
    });
    CSolver solver(board.Data(), board.m_nRows, board.m_nCols);

    // An ASSERT, since the lines below index three entries of each list.
    ASSERT_EQ(solver.m_nBoxes, 3);
    EXPECT_EQ(solver.m_nCells, 24);
    EXPECT_EQ(solver.m_pCellsEnd, solver.m_pCells + 24);
    EXPECT_EQ(OffsetOf(solver, solver.m_ppBoxStart[0]), board.Offset(1, 1));
    EXPECT_EQ(OffsetOf(solver, solver.m_ppBoxStart[1]), board.Offset(1, 3));
    EXPECT_EQ(OffsetOf(solver, solver.m_ppBoxStart[2]), board.Offset(2, 4));
    // Goals are ordered by row first, so the box's goal in row 1 precedes the two in row 2.
    EXPECT_EQ(OffsetOf(solver, solver.m_ppGoals[0]), board.Offset(1, 3));
    EXPECT_EQ(OffsetOf(solver, solver.m_ppGoals[1]), board.Offset(2, 1));
    EXPECT_EQ(OffsetOf(solver, solver.m_ppGoals[2]), board.Offset(2, 2));
    EXPECT_EQ(OffsetOf(solver, solver.m_pManStart), board.Offset(2, 2));

    // Box on goal and man on goal leave the goal; boxes and the man leave floor.
    EXPECT_EQ(solver.m_pCells[board.Offset(1, 3)], CELL_GOAL);
    EXPECT_EQ(solver.m_pCells[board.Offset(2, 2)], CELL_GOAL);
    EXPECT_EQ(solver.m_pCells[board.Offset(1, 1)], CELL_FLOOR);
    EXPECT_EQ(solver.m_pCells[board.Offset(2, 4)], CELL_FLOOR);
    for (int i = 0; i < solver.m_nCells; ++i)
        EXPECT_TRUE(solver.m_pCells[i] == CELL_FLOOR || solver.m_pCells[i] == CELL_WALL ||
                    solver.m_pCells[i] == CELL_GOAL);

    // Direction tables, and one hash head for every key up to boxes x last open offset.
    EXPECT_EQ(solver.m_dirOffset[0], -6);
    // Entries 0 and 2 are one row up and one row down on this board of six columns.
    EXPECT_EQ(solver.m_dirOffset[2], 6);
    EXPECT_EQ(solver.m_dirStep[3][1], -1);
    EXPECT_EQ(solver.m_axisDir[0], 1);
    // The last open cell is (2,4), offset 2 * 6 + 4 = 16, so three boxes need 3 * 16 + 1 = 49
    // heads, key 0 included.
    EXPECT_EQ(solver.m_nHashHeads, 3 * board.Offset(2, 4) + 1);
}

TEST(SolverState, BoardWithoutBoxesHasEmptyListsAndOneHashHead)
{
    const CTestBoard board = BoardFromText({"####", "#@ #", "####"});
    CSolver solver(board.Data(), board.m_nRows, board.m_nCols);
    EXPECT_EQ(solver.m_nBoxes, 0);
    // With zero boxes the product is 0, and the one head left is for key 0.
    EXPECT_EQ(solver.m_nHashHeads, 1);
    EXPECT_EQ(solver.SolveFewestPushes(), nullptr);
    // The zone count is a global and not a member, so it is read while this solver is the latest
    // one in the test.
    EXPECT_EQ(g_nZones, 1);
}

TEST(SolverState, BoardBeyondSignedByteCountsIsDeclinedButStillWalks)
{
    // 130 boxes and 130 goals: more than a signed byte counts.
    std::vector<std::string> lines = {"############################"};
    // Thirteen box and goal pairs a row over ten rows make 130 of each, past the 127 a signed byte
    // holds. The counts match, so inequality cannot be what declines the board.
    for (int r = 0; r < 10; ++r)
        lines.push_back("#$.$.$.$.$.$.$.$.$.$.$.$.$.#");
    lines.push_back("#@                         #");
    lines.push_back("############################");
    const CTestBoard board = BoardFromText(lines);
    CSolver solver(board.Data(), board.m_nRows, board.m_nCols);
    EXPECT_TRUE(solver.m_bDeclined);
    // A declined board reports no boxes, although the grid still holds them.
    EXPECT_EQ(solver.m_nBoxes, 0);
    EXPECT_EQ(solver.SolveAny(), nullptr);
    // The boxes stay on the working grid and block the walk.
    EXPECT_EQ(solver.WalkSearch(11, 1, 10, 1), DIST_INFINITE);
    // Row 11 is the open corridor below the boxes, so four steps right lead from column 1 to
    // column 5. The walk one row up fails because its target (10,1) is a box.
    EXPECT_EQ(solver.WalkSearch(11, 1, 11, 5), 4);
}

// One box against two goals is refused in the constructor, so the flag is set before any search is
// called.
TEST(SolverState, UnequalGoalCountIsDeclined)
{
    const CTestBoard board = BoardFromText({"######", "#@$..#", "######"});
    CSolver solver(board.Data(), board.m_nRows, board.m_nCols);
    EXPECT_TRUE(solver.m_bDeclined);
    EXPECT_EQ(solver.SolveFewestMoves(), nullptr);
}

TEST(SolverState, FloodFillMarksTheConnectedCellsThroughBoxesOnly)
{
    // The left and right regions touch only at a corner, (3,3) against (2,4), so a fill that
    // spread diagonally would leak and fail the check below.
    const CTestBoard board = BoardFromText({
        "#######",
        "#  #  #",
        "# ##  #",
        "#   # #",
        "#######",
    });
    CSolver solver(board.Data(), board.m_nRows, board.m_nCols);
    std::vector<uint8_t> grid(board.m_cells);
    grid[board.Offset(3, 3)] = CELL_BOX; // passable unless overwritten
    // The caller sets the member and marks the start cell before calling. The grid is a copy of
    // the board with the same width, as the fill steps by the solver's row offsets.
    solver.m_pFillStart = &grid[board.Offset(1, 1)];
    *solver.m_pFillStart = CELL_MARK;
    solver.FloodFill(solver.m_pFillStart);
    for (int r = 0; r < board.m_nRows; ++r)
        for (int c = 0; c < board.m_nCols; ++c)
        {
            // Six cells: two in row 1, one in row 2 and three in row 3, the last being the box.
            const bool bLeftRegion = c >= 1 && ((r == 1 && c <= 2) || (r == 2 && c == 1) || (r == 3 && c <= 3));
            if (bLeftRegion)
                EXPECT_EQ(grid[board.Offset(r, c)], CELL_MARK) << r << "," << c;
            else
                EXPECT_NE(grid[board.Offset(r, c)], CELL_MARK) << r << "," << c;
        }

    // A cell walled in on all four sides marks only itself.
    const CTestBoard cell = BoardFromText({"###", "# #", "###"});
    CSolver walled(cell.Data(), cell.m_nRows, cell.m_nCols);
    std::vector<uint8_t> single(cell.m_cells);
    // Index 4 is the centre of the 3 by 3 board.
    walled.m_pFillStart = &single[4];
    *walled.m_pFillStart = CELL_MARK;
    walled.FloodFill(walled.m_pFillStart);
    EXPECT_EQ(std::count(single.begin(), single.end(), CELL_MARK), 1);
}

TEST(SolverState, FillManDistancesRecordsWalksToCellsTouchingABox)
{
    const CTestBoard board = BoardFromText({
        "#######",
        "#@$   #",
        "#   $ #",
        "#######",
    });
    CSolver solver(board.Data(), board.m_nRows, board.m_nCols);
    // A walk length is never negative, so -7 shows which entries the fill left alone.
    std::fill(solver.m_pManDist, solver.m_pManDist + solver.m_nCells, -7);
    std::copy(solver.m_pCells, solver.m_pCellsEnd, solver.m_pScratchA);
    // The constructor took the boxes off m_pCells, so they are put back on the scratch copy.
    // Without them no cell would touch a box and the paths would run straight through.
    for (int i = 0; i < solver.m_nBoxes; ++i)
        solver.m_pScratchA[solver.m_ppBoxStart[i] - solver.m_pCells] = CELL_BOX;
    solver.FillManDistances(solver.m_pScratchA + board.Offset(1, 1));

    EXPECT_EQ(solver.m_pManDist[board.Offset(1, 1)], 0); // the man touches a box
    EXPECT_EQ(solver.m_pManDist[board.Offset(2, 2)], 2); // below the first box
    EXPECT_EQ(solver.m_pManDist[board.Offset(1, 3)], 4); // round under the first box
    EXPECT_EQ(solver.m_pManDist[board.Offset(1, 4)], 5);
    EXPECT_EQ(solver.m_pManDist[board.Offset(2, 3)], 3);
    // The way round is (2,1), (2,2), (2,3), (1,3), (1,4), (1,5), (2,5): seven steps, as the boxes
    // block both shorter lines.
    EXPECT_EQ(solver.m_pManDist[board.Offset(2, 5)], 7);
    EXPECT_EQ(solver.m_pManDist[board.Offset(2, 1)], -7); // touches no box: untouched
    EXPECT_EQ(solver.m_pManDist[board.Offset(1, 5)], -7);
    // The walk passed through this cell at distance 6 and marked it, though it recorded no
    // distance there.
    EXPECT_EQ(solver.m_pScratchA[board.Offset(1, 5)], CELL_MARK);
}
