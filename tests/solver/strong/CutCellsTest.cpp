// The floor's parts with one more cell blocked and their smallest cells, and their count after a
// box moves, read off one depth-first search, against floods, on random boards full of walls
// and boxes.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "strong/Board.h"
#include "strong/CutCells.h"
#include "TestBoard.h"

namespace
{
struct CRandomFloor
{
    std::string text;
    std::unique_ptr<CStrongBoard> board;
    std::vector<uint8_t> boxAt;
};

// A frame of walls round a few rows and columns of cells, each a wall or a box now and then;
// false when the text makes no level.
bool MakeRandomFloor(std::mt19937& random, CRandomFloor& floor)
{
    const int rows = 3 + static_cast<int>(random() % 6), cols = 3 + static_cast<int>(random() % 8);
    floor.text.assign(cols + 2, '#');
    floor.text += '\n';
    for (int row = 0; row < rows; ++row)
    {
        floor.text += '#';
        for (int col = 0; col < cols; ++col)
            floor.text += row == 0 && col == 0 ? '@' : random() % 4 == 0 ? '#' : ' ';
        floor.text += "#\n";
    }
    floor.text += std::string(cols + 2, '#') + '\n';
    CTestBoard level;
    std::string error;
    if (!BoardFromLevelText(floor.text, level, error))
        return false;
    floor.board = std::make_unique<CStrongBoard>(level.m_cells.data(), level.m_nRows, level.m_nCols);
    floor.boxAt.assign(floor.board->Cells(), 0);
    for (int cell = 0; cell < floor.board->Cells(); ++cell)
        floor.boxAt[cell] = !floor.board->IsWall(cell) && random() % 6 == 0;
    return true;
}

// The parts the floor free of the boxes on boxAt falls into, by flooding.
int PartsByFlood(const CStrongBoard& board, const std::vector<uint8_t>& boxAt)
{
    std::vector<uint64_t> mark(board.Cells(), 0);
    std::vector<int> queue;
    int parts = 0;
    for (uint16_t cell : board.Floor())
        if (!boxAt[cell] && !mark[cell])
            board.Flood(cell, boxAt, mark, 1, queue), ++parts;
    return parts;
}

// Calls check(floor, cuts) on each of 300 random floors, analysed with the man on the first
// free cell; the man's region the analysis marks must be the one a flood finds.
template <class Check>
void ForEachRandomFloor(uint32_t seed, Check check)
{
    std::mt19937 random(seed);
    for (int nCase = 0; nCase < 300; ++nCase)
    {
        CRandomFloor floor;
        if (!MakeRandomFloor(random, floor))
            continue;
        const CStrongBoard& board = *floor.board;
        const auto man = std::find_if(board.Floor().begin(), board.Floor().end(),
                                      [&floor](uint16_t cell) { return !floor.boxAt[cell]; });
        if (man == board.Floor().end())
            continue;
        CStrongCutCells cuts(board);
        std::vector<uint64_t> region(board.Cells(), 0), flood(board.Cells(), 0);
        cuts.Analyse(floor.boxAt, *man, region, 1);
        std::vector<int> queue;
        board.Flood(*man, floor.boxAt, flood, 1, queue);
        ASSERT_EQ(region, flood) << floor.text;
        check(floor, cuts);
    }
}
} // namespace

TEST(StrongCutCells, PartsAndTheirSmallestCellsAgreeWithAFloodForEveryBlockedCell)
{
    int nCuts = 0;
    ForEachRandomFloor(20261216, [&](CRandomFloor& floor, const CStrongCutCells& cuts) {
        const CStrongBoard& board = *floor.board;
        std::vector<uint8_t>& boxAt = floor.boxAt;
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
                const int smallest = board.Flood(from, boxAt, mark, ++stamp, queue);
                ASSERT_EQ(cuts.SmallestCell(blocked, from), smallest)
                    << floor.text << "blocked " << blocked << ", from " << from;
                for (int to = 0; to < board.Cells(); ++to)
                    if (!board.IsWall(to) && !boxAt[to])
                    {
                        const bool bWalks = mark[to] == stamp;
                        nCuts += !bWalks;
                        ASSERT_EQ(cuts.Part(blocked, from) == cuts.Part(blocked, to), bWalks)
                            << floor.text << "blocked " << blocked << ", " << from << " to " << to;
                    }
            }
            boxAt[blocked] = 0;
        }
    });
    // Many pairs must be cut apart, or the agreement proves little.
    EXPECT_GT(nCuts, 10000);
}

// Every move of every box to every free cell, near or far: the count of parts read off the
// analysis before the move against a count by flooding after it.
TEST(StrongCutCells, PartsAfterAMoveAgreeWithAFlood)
{
    int nChanged = 0;
    ForEachRandomFloor(20261217, [&](CRandomFloor& floor, const CStrongCutCells& cuts) {
        const CStrongBoard& board = *floor.board;
        std::vector<uint8_t>& boxAt = floor.boxAt;
        ASSERT_EQ(cuts.Parts(), PartsByFlood(board, boxAt)) << floor.text;
        for (uint16_t from : board.Floor())
        {
            if (!boxAt[from])
                continue;
            for (uint16_t to : board.Floor())
            {
                if (boxAt[to])
                    continue;
                boxAt[from] = 0;
                boxAt[to] = 1;
                const int parts = PartsByFlood(board, boxAt);
                nChanged += parts != cuts.Parts();
                ASSERT_EQ(cuts.PartsAfterMove(from, to), parts) << floor.text << from << " to " << to;
                boxAt[to] = 0;
                boxAt[from] = 1;
            }
        }
    });
    // Many moves must change the count, or the agreement proves little.
    EXPECT_GT(nChanged, 5000);
}
