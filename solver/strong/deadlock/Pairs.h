#pragma once
// Pairs of boxes that can never both reach goals, with the man where he stands, even were all
// other boxes gone. Other boxes only block the way, so such a pair dooms every position that
// holds it. One search backwards over all pairs at once, pulling from every two goals, finds
// every pair that can be solved; the rest are deadlocks the lone-box tests cannot see, such
// as two boxes in a corridor that each must pass the other.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "strong/Board.h"

class CStrongPairs
{
public:
    explicit CStrongPairs(const CStrongBoard& board);

    // Whether the box on cell, with the man on man, can never reach a goal together with one
    // of the other boxes.
    bool IsDeadlock(int cell, int man, const std::vector<uint16_t>& boxes) const;
    size_t Bytes() const { return m_solvable.capacity() / 8; }

private:
    // One bit per state: first box, second box, man, each by its own index.
    size_t State(int first, int second, int man) const
    {
        return (static_cast<size_t>(first) * m_nBoxCells + second) * m_nManCells + man;
    }

    std::vector<int> m_boxIndex;     // by cell: index among cells a box may stand on, or -1
    std::vector<int> m_manIndex;     // by cell: index among floor cells, or -1
    int m_nBoxCells = 0, m_nManCells = 0;
    std::vector<bool> m_solvable;    // by State; empty when the level is too large to table
};
