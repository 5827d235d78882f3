// The freeze deadlock test on boards whose boxes stand as drawn; the pushed box is named.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Solver.h"
#include "TestBoard.h"

namespace
{
struct CFreezeCase
{
    const char* m_pName;
    std::vector<std::string> m_lines;
    int m_pushed[2];
    bool m_bRefused;
};

void PrintTo(const CFreezeCase& c, std::ostream* os)
{
    *os << c.m_pName;
}

class FreezeTable : public ::testing::TestWithParam<CFreezeCase>
{
};
} // namespace

TEST_P(FreezeTable, RefusesFrozenBoxesOffGoal)
{
    const CFreezeCase& c = GetParam();
    const CTestBoard board = BoardFromText(c.m_lines);
    CSolver solver(board.Data(), board.m_nRows, board.m_nCols);
    solver.PrepareZones();
    CSearchNode node(solver.m_nBoxes);
    std::memcpy(node.m_pZoneSlack, solver.m_pZoneSlack, g_nZones);
    solver.m_pCurrent = &node;
    for (int i = 0; i < solver.m_nBoxes; ++i)
        *solver.m_ppBoxStart[i] |= CELL_BOX;
    const std::vector<uint8_t> before(solver.m_pCells, solver.m_pCellsEnd);

    const uint8_t result = solver.IsFrozenPush(solver.m_pCells + board.Offset(c.m_pushed[0], c.m_pushed[1]));
    EXPECT_EQ(result != 0, c.m_bRefused);
    EXPECT_EQ(std::vector<uint8_t>(solver.m_pCells, solver.m_pCellsEnd), before) << "grid restored";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FreezeTable,
    ::testing::Values(
        CFreezeCase{"CornerOffGoal", {"######", "#$   #", "#  . #", "#@   #", "######"}, {1, 1}, true},
        CFreezeCase{"CornerOnGoal", {"######", "#*   #", "#    #", "#@   #", "######"}, {1, 1}, false},
        // The neighbour against the same wall is blocked across by the wall.
        CFreezeCase{"PairAgainstAWall", {"#######", "# $$  #", "#     #", "#@ .. #", "#######"}, {1, 3}, true},
        CFreezeCase{"SquareAllOnGoals",
                    {"########", "#      #", "#      #", "#  **  #", "#  **  #", "#      #", "#@     #", "########"},
                    {4, 4}, false},
        CFreezeCase{"SquareOneOffGoal",
                    {"########", "#      #", "# .    #", "#  $*  #", "#  **  #", "#      #", "#@     #", "########"},
                    {4, 4}, true},
        // Blocked across by the wall, free along the column.
        CFreezeCase{"WallOnOneSideOnly", {"######", "#    #", "#$   #", "#    #", "#.  @#", "######"}, {2, 1}, false},
        // The off-goal neighbour on the left is free but raised the flag; the right one is
        // blocked by the wall above it, as is the pushed box.
        CFreezeCase{"FlagStaysRaised", {"#######", "## ####", "# $** #", "#     #", "#@   .#", "#######"}, {2, 3}, true},
        // Both sides refused by the zone rule before any neighbouring box is entered: the
        // off-goal neighbours never raise the flag.
        CFreezeCase{"ZonesBeforeNeighbours", {"#######", "#######", "##$*$##", "#     #", "#@ .. #", "#######"}, {2, 3},
                    false}),
    [](const ::testing::TestParamInfo<CFreezeCase>& info) { return std::string(info.param.m_pName); });

TEST(Freeze, FreeNeighbourOfFlagCaseIsFreeOnItsOwn)
{
    // The left neighbour of the FlagStaysRaised board can move up and down.
    const CTestBoard board = BoardFromText({"#######", "## ####", "# $** #", "#     #", "#@   .#", "#######"});
    CSolver solver(board.Data(), board.m_nRows, board.m_nCols);
    solver.PrepareZones();
    CSearchNode node(solver.m_nBoxes);
    std::memcpy(node.m_pZoneSlack, solver.m_pZoneSlack, g_nZones);
    solver.m_pCurrent = &node;
    for (int i = 0; i < solver.m_nBoxes; ++i)
        *solver.m_ppBoxStart[i] |= CELL_BOX;
    EXPECT_EQ(solver.IsBlockedOnAxis(solver.m_pCells + board.Offset(2, 2), 1), 0);
}
