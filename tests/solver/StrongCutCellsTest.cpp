// The floor's parts with one more cell blocked, read off one depth-first search, against a
// flood from each cell with that cell blocked, on random boards full of walls and boxes.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "StrongBoard.h"
#include "StrongCutCells.h"
#include "TestBoard.h"

TEST(StrongCutCells, PartsAgreeWithAFloodForEveryBlockedCell)
{
    std::mt19937 random(20261216);
    int nCuts = 0;
    for (int nCase = 0; nCase < 300; ++nCase)
    {
        // A frame of walls round rows x cols cells, each a wall or a box now and then.
        const int rows = 3 + static_cast<int>(random() % 6), cols = 3 + static_cast<int>(random() % 8);
        std::string text(cols + 2, '#');
        text += '\n';
        for (int row = 0; row < rows; ++row)
        {
            text += '#';
            for (int col = 0; col < cols; ++col)
                text += row == 0 && col == 0 ? '@' : random() % 4 == 0 ? '#' : ' ';
            text += "#\n";
        }
        text += std::string(cols + 2, '#') + '\n';
        CTestBoard level;
        std::string error;
        if (!BoardFromLevelText(text, level, error))
            continue;
        const CStrongBoard board(level.m_cells.data(), level.m_nRows, level.m_nCols);
        std::vector<uint8_t> boxAt(board.Cells(), 0);
        for (int cell = 0; cell < board.Cells(); ++cell)
            boxAt[cell] = !board.IsWall(cell) && random() % 6 == 0;

        CStrongCutCells cuts(board);
        cuts.Analyse(boxAt);
        std::vector<uint64_t> mark(board.Cells(), 0);
        std::vector<int> queue;
        uint64_t stamp = 0;
        for (int blocked = 0; blocked < board.Cells(); ++blocked)
        {
            if (board.IsWall(blocked) || boxAt[blocked])
                continue;
            boxAt[blocked] = 1;
            for (int from = 0; from < board.Cells(); ++from)
            {
                if (board.IsWall(from) || boxAt[from])
                    continue;
                board.Flood(from, boxAt, mark, ++stamp, queue);
                for (int to = 0; to < board.Cells(); ++to)
                    if (!board.IsWall(to) && !boxAt[to])
                    {
                        const bool bWalks = mark[to] == stamp;
                        nCuts += !bWalks;
                        ASSERT_EQ(cuts.Part(blocked, from) == cuts.Part(blocked, to), bWalks)
                            << text << "blocked " << blocked << ", " << from << " to " << to;
                    }
            }
            boxAt[blocked] = 0;
        }
    }
    // Many pairs must be cut apart, or the agreement proves little.
    EXPECT_GT(nCuts, 10000);
}
