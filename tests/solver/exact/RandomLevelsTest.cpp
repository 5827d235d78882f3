// The exact modes on small random levels: every answer replays to a solved board, the optimal
// modes' answers cost what the breadth-first search finds, and every "no solution" agrees with
// it. Dead-position tests that pruned a position with a solution would show here.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ExactCheck.h"

namespace
{

TEST(ExactModes, AgreeWithBreadthFirstOnSmallRandomLevels)
{
    std::mt19937 random(2468);
    for (int checked = 0; checked < 1500; ++checked)
    {
        CTestBoard level;
        std::string text;
        ASSERT_TRUE(DrawSmallLevel(random, level, text)) << "the generator makes too few playable levels";
        for (ESolveMode mode : ALL_SOLVE_MODES)
            EXPECT_EQ(CheckExactAnswer(level, mode, 50000, 500000), "") << SolveModeName(mode) << ":\n" << text;
    }
}

} // namespace
