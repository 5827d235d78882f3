#include <gtest/gtest.h>

#include "LurdReplay.h"

namespace
{

// The referee must refuse what the rules refuse, or a wrong solution would pass unseen.
TEST(LurdReplay, AcceptsOnlyLegalMovesThatSolve)
{
    const std::vector<std::string> line = {"#######", "#@ $ .#", "#######"};
    const std::vector<std::string> twoBoxes = {"######", "#@$$.#", "######"};
    const struct
    {
        std::vector<std::string> rows;
        const char* lurd;
        const char* verdict;
    } cases[] = {
        {line, "rRR", ""},
        {line, "rRRl", ""},                                    // walking on after the last push
        {line, "rR", "a box is off the goals at the end"},
        {line, "rrr", "move 1 walks into a wall or box"},
        {line, "RRR", "move 0 cannot push"},                  // nothing to push
        {line, "rRRR", "move 3 cannot push"},                 // box against the wall
        {line, "u", "move 0 walks into a wall or box"},
        {line, "rx", "letter 1 is not a move"},
        {twoBoxes, "R", "move 0 cannot push"},                // two boxes in a row
        {{"#####", "#@*.#", "#####"}, "R", ""},               // from one goal to the next
        {{"#####", "#+$ #", "#####"}, "", "a box is off the goals at the end"},
        {{"######", "#+$ .#", "######"}, "RRllL", "move 4 cannot push"},
        {{"######", "#+$ .#", "######"}, "RRlll", "move 4 walks into a wall or box"},
        {{"#####", "#@.$#", "#####"}, "", "a box is off the goals at the end"},
        {{"####", "#$.#", "####"}, "", "no man"},
        {{"#####", "#@@.#", "#####"}, "", "two men"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplayLurd(c.rows, c.lurd), c.verdict) << c.rows[1] << " " << c.lurd;
}

} // namespace
