// The exact modes on small random levels: every answer replays to a solved board, the optimal
// modes' answers cost what the breadth-first search finds, and every "no solution" agrees with
// it. Dead-position tests that pruned a position with a solution would show here.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ExactCheck.h"

namespace
{

TEST(ExactModes, AgreeWithBreadthFirstOnSmallRandomLevels)
{
    std::mt19937 random(2468);
    int checked = 0, tried = 0;
    while (checked < 1500)
    {
        ASSERT_LT(++tried, 100000) << "the generator makes too few playable levels";
        std::vector<uint8_t> bytes(64);
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(random());
        CTestBoard level;
        std::string error;
        const std::string text = SmallLevelText(bytes.data(), bytes.size());
        if (!BoardFromLevelText(text, level, error))
            continue;
        ++checked;
        for (ESolveMode mode : ALL_SOLVE_MODES)
            EXPECT_EQ(CheckExactAnswer(level, mode, 50000, 500000), "") << SolveModeName(mode) << ":\n" << text;
    }
}

} // namespace
