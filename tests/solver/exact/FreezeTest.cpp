// The freeze deadlock test on boards whose boxes stand as drawn; the pushed box is named.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "exact/Freeze.h"
#include "exact/Zones.h"
#include "StopRule.h"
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

// A board with its zones prepared and its boxes on the grid, as the search holds it during
// the test; the slack is the start position's.
struct CFrozenBoard
{
    explicit CFrozenBoard(const CTestBoard& board)
        : m_grid(board.Data(), board.m_nRows, board.m_nCols), m_zones(m_grid),
          m_freeze(m_grid, m_zones)
    {
        CStopRule stop{CSearchLimits{}};
        m_zones.PrepareZones(stop);
        m_slack.resize(m_zones.ZoneCount());
        m_zones.FillSlack(m_grid.BoxStart().data(), m_slack.data());
        m_grid.FlipBoxes(m_grid.BoxStart().data(), m_grid.BoxCount());
    }

    CGrid m_grid;
    CZones m_zones;
    CFreezeTest m_freeze;
    std::vector<int8_t> m_slack;
};
} // namespace

TEST_P(FreezeTable, RefusesFrozenBoxesOffGoal)
{
    const CFreezeCase& c = GetParam();
    const CTestBoard board = BoardFromText(c.m_lines);
    CFrozenBoard b(board);
    uint8_t* cells = b.m_grid.Cells();
    const std::vector<uint8_t> before(cells, cells + b.m_grid.CellCount());
    EXPECT_EQ(b.m_freeze.IsFrozenPush(cells, board.Offset(c.m_pushed[0], c.m_pushed[1]), b.m_slack.data()),
              c.m_bRefused);
    EXPECT_EQ(std::vector<uint8_t>(cells, cells + b.m_grid.CellCount()), before) << "grid restored";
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
        // The off-goal neighbour on the left is free, so it freezes nothing; the right one
        // and the pushed box are blocked by the walls above them, but both stand on goals.
        CFreezeCase{"FreeNeighbourOffGoal", {"#######", "## ####", "# $** #", "#     #", "#@   .#", "#######"}, {2, 3},
                    false},
        // The same with the off-goal neighbour blocked by a wall above it: a real deadlock.
        CFreezeCase{"BlockedNeighbourOffGoal", {"#######", "#######", "# $** #", "#     #", "#@   .#", "#######"},
                    {2, 3}, true},
        // Both sides refused by the zone rule before any neighbouring box is entered: the
        // off-goal neighbours never raise the flag.
        CFreezeCase{"ZonesBeforeNeighbours", {"#######", "#######", "##$*$##", "#     #", "#@ .. #", "#######"}, {2, 3},
                    false}),
    [](const ::testing::TestParamInfo<CFreezeCase>& info) { return std::string(info.param.m_pName); });

TEST(Freeze, AFreeBoxOffItsGoalRaisesNoFlag)
{
    // The left neighbour of the FreeNeighbourOffGoal board can move up and down.
    const CTestBoard board = BoardFromText({"#######", "## ####", "# $** #", "#     #", "#@   .#", "#######"});
    CFrozenBoard b(board);
    bool frozenOffGoal = false;
    EXPECT_FALSE(b.m_freeze.IsBlockedOnAxis(b.m_grid.Cells(), board.Offset(2, 2), 1, b.m_slack.data(), frozenOffGoal));
    EXPECT_FALSE(frozenOffGoal);
}
