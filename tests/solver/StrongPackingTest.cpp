// The packing order: goals that must be filled from the back fall into layers, deepest
// first; goals open on every side make one layer; the packed count stops at the first layer
// not yet full.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Referee.h"
#include "StrongBoard.h"
#include "StrongPacking.h"

namespace
{

struct CPacking
{
    CTestBoard level;
    CStrongBoard board;
    CStrongPacking packing;
    explicit CPacking(const CTestBoard& test)
        : level(test), board(level.m_cells.data(), level.m_nRows, level.m_nCols), packing(board)
    {
    }
    // Packed count with boxes on the cells at the given (row, column) places.
    int Packed(const std::vector<std::pair<int, int>>& boxes) const
    {
        std::vector<uint8_t> boxAt(board.Cells(), 0);
        for (auto [row, col] : boxes)
            boxAt[row * level.m_nCols + col] = 1;
        return packing.Packed(boxAt);
    }
};

CTestBoard LevelOf(const std::string& text)
{
    CTestBoard level;
    std::string error;
    EXPECT_TRUE(BoardFromLevelText(text, level, error)) << error;
    return level;
}

TEST(StrongPacking, LayersCountOnlyInOrder)
{
    // A one-wide dead end of goals: the back goal is layer one, then the middle, then the mouth.
    const CPacking deadEnd(LevelOf("#######\n#...  #\n####$ #\n#  $$ #\n#   @ #\n#######\n"));
    ASSERT_TRUE(deadEnd.packing.HasOrder());
    const struct { std::vector<std::pair<int, int>> boxes; int packed; } cases[] = {
        {{}, 0},
        {{{1, 1}}, 1},                 // the back goal
        {{{1, 3}}, 0},                 // the mouth first counts nothing
        {{{1, 1}, {1, 3}}, 1},         // the middle is missing
        {{{1, 1}, {1, 2}}, 2},
        {{{1, 1}, {1, 2}, {1, 3}}, 3},
    };
    for (const auto& test : cases)
        EXPECT_EQ(deadEnd.Packed(test.boxes), test.packed) << test.boxes.size() << " boxes";
}

TEST(StrongPacking, GoalsOpenOnAllSidesHaveNoOrder)
{
    const CPacking open(LevelOf("#######\n#     #\n# . . #\n# $ $ #\n#  @  #\n#######\n"));
    EXPECT_FALSE(open.packing.HasOrder());
}

} // namespace
