// Push-distance table, zone numbering, goal counts, slack and verdict.

#include <gtest/gtest.h>

#include "exact/Zones.h"
#include "StopRule.h"
#include "TestBoard.h"

namespace
{
// A board with its zones prepared.
struct CPrepared
{
    explicit CPrepared(const CTestBoard& board)
        : m_board(board), m_grid(board.Data(), board.m_nRows, board.m_nCols), m_zones(m_grid)
    {
    }

    bool Prepare()
    {
        CStopRule stop{CSearchLimits{}};
        return m_zones.PrepareZones(stop);
    }

    int Dist(int row, int col, int goal) const { return m_zones.PushDist(m_board.Offset(row, col), goal); }
    int Zone(int row, int col) const { return m_zones.ZoneOf(m_board.Offset(row, col)); }
    std::vector<int8_t> StartSlack() const
    {
        std::vector<int8_t> slack(m_zones.ZoneCount());
        m_zones.FillSlack(m_grid.BoxStart().data(), slack.data());
        return slack;
    }

    const CTestBoard& m_board;
    CGrid m_grid;
    CZones m_zones;
};
} // namespace

TEST(Zones, CorridorWithAGoalAtEachEndMakesThreeZones)
{
    // Goal A at (1,1), goal B at (1,5); the middle reaches both, each end only its own.
    const CTestBoard board = BoardFromText({
        "#######",
        "#.$@$.#",
        "#######",
    });
    CPrepared p(board);
    ASSERT_TRUE(p.Prepare());

    EXPECT_EQ(p.Dist(1, 1, 0), 0);
    EXPECT_EQ(p.Dist(1, 1, 1), DIST_INFINITE);
    EXPECT_EQ(p.Dist(1, 3, 0), 2);
    EXPECT_EQ(p.Dist(1, 3, 1), 2);
    EXPECT_EQ(p.Dist(1, 4, 0), 3);
    EXPECT_EQ(p.Dist(0, 2, 0), DIST_INFINITE) << "wall row";

    EXPECT_EQ(p.m_zones.ZoneCount(), 4);
    EXPECT_EQ(p.Zone(1, 1), 1);
    for (int c = 2; c <= 4; ++c)
        EXPECT_EQ(p.Zone(1, c), 2);
    EXPECT_EQ(p.Zone(1, 5), 3);
    EXPECT_EQ(p.Zone(0, 0), 0);

    const int goals[] = {0, 1, 2, 1};
    // Zone 2's tally also covers both ends (fewer goals), so it holds both boxes.
    EXPECT_EQ(p.StartSlack(), (std::vector<int8_t>{0, 1, 0, 1}));
    for (int z = 0; z < 4; ++z)
        EXPECT_EQ(p.m_zones.ZoneGoals(z), goals[z]) << z;
    // Tally regions: each end alone; the middle with both ends.
    const bool regions[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 1, 1}, {0, 0, 0, 1}};
    for (int z = 0; z < 4; ++z)
        for (int y = 0; y < 4; ++y)
            EXPECT_EQ(p.m_zones.InRegion(z, y), regions[z][y]) << z << "," << y;

    // Slack follows the boxes: both boxes at the left end overfill it and the middle.
    const uint16_t bothLeft[] = {uint16_t(board.Offset(1, 1)), uint16_t(board.Offset(1, 1))};
    std::vector<int8_t> slack(4);
    p.m_zones.FillSlack(bothLeft, slack.data());
    EXPECT_EQ(slack, (std::vector<int8_t>{0, -1, 0, 1}));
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
    CPrepared p(board);
    ASSERT_TRUE(p.Prepare());
    EXPECT_EQ(p.m_zones.ZoneCount(), 3);
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(p.Zone(1, c), 0) << c;
    EXPECT_EQ(p.Zone(2, 1), 0);
    EXPECT_EQ(p.Zone(2, 4), 0);
    EXPECT_EQ(p.Zone(3, 1), 0);
    EXPECT_EQ(p.Zone(2, 2), 1);
    EXPECT_EQ(p.Zone(2, 3), 1);
    EXPECT_EQ(p.Zone(3, 2), 2);
    EXPECT_EQ(p.Zone(3, 3), 2);
    EXPECT_EQ(p.Dist(2, 3, 1), 2) << "down, then left along the wall";

    const int goals[] = {0, 2, 1};
    for (int z = 0; z < 3; ++z)
        EXPECT_EQ(p.m_zones.ZoneGoals(z), goals[z]) << z;
    EXPECT_EQ(p.StartSlack(), (std::vector<int8_t>{0, 0, 0})) << "zone 1's tally takes in zone 2 and both boxes";
    EXPECT_TRUE(p.m_zones.InRegion(1, 2));
    EXPECT_FALSE(p.m_zones.InRegion(2, 1));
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
    CPrepared p(board);
    EXPECT_EQ(p.Prepare(), c.m_bExpected);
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

TEST(Zones, ARaisedCancelFlagIsHeardBeforeTheTable)
{
    const CTestBoard board = BoardFromText({"#######", "#@$ . #", "#######"});
    CPrepared p(board);
    std::atomic<bool> cancel{true};
    CSearchLimits limits;
    limits.m_pCancel = &cancel;
    CStopRule stop(limits);
    EXPECT_FALSE(p.m_zones.PrepareZones(stop));
    EXPECT_EQ(stop.Reason(), EStopReason::Cancelled);
    EXPECT_EQ(p.Dist(1, 3, 0), DIST_INFINITE) << "no distance was searched";
}
