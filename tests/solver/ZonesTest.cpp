// Push-distance table, zone numbering, goal counts, slack and verdict.

#include <gtest/gtest.h>

#include "Solver.h"
#include "TestBoard.h"

namespace
{
int Dist(const CSolver& solver, const CTestBoard& board, int row, int col, int goal)
{
    return solver.m_pPushDist[board.Offset(row, col) * solver.m_nBoxes + goal];
}

int Zone(const CSolver& solver, const CTestBoard& board, int row, int col)
{
    return solver.m_pZoneOf[board.Offset(row, col)];
}
} // namespace

TEST(Zones, CorridorWithAGoalAtEachEndMakesThreeZones)
{
    // Goal A at (1,1), goal B at (1,5); the middle reaches both, each end only its own.
    const CTestBoard board = BoardFromText({
        "#######",
        "#.$@$.#",
        "#######",
    });
    CSolver solver(board.Data(), board.m_nRows, board.m_nCols);
    ASSERT_TRUE(solver.PrepareZones());

    EXPECT_EQ(Dist(solver, board, 1, 1, 0), 0);
    EXPECT_EQ(Dist(solver, board, 1, 1, 1), DIST_INFINITE);
    EXPECT_EQ(Dist(solver, board, 1, 3, 0), 2);
    EXPECT_EQ(Dist(solver, board, 1, 3, 1), 2);
    EXPECT_EQ(Dist(solver, board, 1, 4, 0), 3);
    EXPECT_EQ(Dist(solver, board, 0, 2, 0), DIST_INFINITE) << "wall row";

    EXPECT_EQ(g_nZones, 4);
    EXPECT_EQ(Zone(solver, board, 1, 1), 1);
    for (int c = 2; c <= 4; ++c)
        EXPECT_EQ(Zone(solver, board, 1, c), 2);
    EXPECT_EQ(Zone(solver, board, 1, 5), 3);
    EXPECT_EQ(Zone(solver, board, 0, 0), 0);

    const int goals[] = {0, 1, 2, 1};
    // Zone 2's tally also covers both ends (fewer goals), so it holds both boxes.
    const int slack[] = {0, 1, 0, 1};
    for (int z = 0; z < 4; ++z)
    {
        EXPECT_EQ(solver.m_pZoneGoals[z], goals[z]) << z;
        EXPECT_EQ(solver.m_pZoneSlack[z], slack[z]) << z;
    }
    // Tally regions: each end alone; the middle with both ends.
    const uint8_t regions[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 1, 1}, {0, 0, 0, 1}};
    for (int z = 0; z < 4; ++z)
        for (int y = 0; y < 4; ++y)
            EXPECT_EQ(solver.m_pZoneRegion[z * 4 + y], regions[z][y]) << z << "," << y;
    // The grid is free of boxes again.
    for (int i = 0; i < solver.m_nCells; ++i)
        EXPECT_EQ(solver.m_pCells[i] & CELL_BOX, 0);
}

TEST(Zones, RoomSplitsByReachableGoalSetsInGridOrder)
{
    // The middle row reaches both goals; the bottom row, along the wall, only (3,2); the
    // top row, the side columns and the corners reach none.
    const CTestBoard board = BoardFromText({
        "######",
        "#    #",
        "# $. #",
        "# .$@#",
        "######",
    });
    CSolver solver(board.Data(), board.m_nRows, board.m_nCols);
    ASSERT_TRUE(solver.PrepareZones());
    EXPECT_EQ(g_nZones, 3);
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(Zone(solver, board, 1, c), 0) << c;
    EXPECT_EQ(Zone(solver, board, 2, 1), 0);
    EXPECT_EQ(Zone(solver, board, 2, 4), 0);
    EXPECT_EQ(Zone(solver, board, 3, 1), 0);
    EXPECT_EQ(Zone(solver, board, 2, 2), 1);
    EXPECT_EQ(Zone(solver, board, 2, 3), 1);
    EXPECT_EQ(Zone(solver, board, 3, 2), 2);
    EXPECT_EQ(Zone(solver, board, 3, 3), 2);
    EXPECT_EQ(Dist(solver, board, 2, 3, 1), 2) << "down, then left along the wall";

    const int goals[] = {0, 2, 1};
    const int slack[] = {0, 0, 0}; // zone 1's tally takes in zone 2 and both boxes
    for (int z = 0; z < 3; ++z)
    {
        EXPECT_EQ(solver.m_pZoneGoals[z], goals[z]) << z;
        EXPECT_EQ(solver.m_pZoneSlack[z], slack[z]) << z;
    }
    EXPECT_EQ(solver.m_pZoneRegion[1 * 3 + 2], 1);
    EXPECT_EQ(solver.m_pZoneRegion[2 * 3 + 1], 0);
}

struct CVerdictCase
{
    const char* m_pName;
    std::vector<std::string> m_lines;
    bool m_bExpected;
};

void PrintTo(const CVerdictCase& c, std::ostream* os)
{
    *os << c.m_pName;
}

class ZoneVerdict : public ::testing::TestWithParam<CVerdictCase>
{
};

TEST_P(ZoneVerdict, RejectsDeadBoxesAndOverfullZones)
{
    const CVerdictCase& c = GetParam();
    const CTestBoard board = BoardFromText(c.m_lines);
    CSolver solver(board.Data(), board.m_nRows, board.m_nCols);
    EXPECT_EQ(solver.PrepareZones(), c.m_bExpected);
    ASSERT_NE(solver.m_pZoneSlack, nullptr) << "both arrays exist whatever the verdict";
    ASSERT_NE(solver.m_pZoneGoals, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoneVerdict,
    ::testing::Values(
        CVerdictCase{"Solvable", {"#######", "#@$ . #", "#######"}, true},
        CVerdictCase{"BoxInCorner", {"######", "#$  .#", "#  @ #", "######"}, false},
        CVerdictCase{"BoxInDeadPocket", {"#######", "#.  @ #", "### ###", "###$###", "#######"}, false},
        CVerdictCase{"BoxBeyondTheGoalInACorridorEnd", {"#######", "#. @ $#", "#######"}, false},
        // Both boxes can only reach the goal at the left end: their zone overflows.
        CVerdictCase{"TwoBoxesOneReachableGoal", {"#######", "#.$$@ #", "#####.#", "#######"}, false},
        CVerdictCase{"NoBoxes", {"#####", "#@  #", "#####"}, true}),
    [](const ::testing::TestParamInfo<CVerdictCase>& info) { return std::string(info.param.m_pName); });
