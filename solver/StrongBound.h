#pragma once
// Estimate of the pushes still needed: the least total of lone-box push distances over all
// ways to give each box its own goal. No such way at all means the position is dead.

#include <cstdint>
#include <vector>

#include "StrongBoard.h"

class CStrongBound
{
public:
    explicit CStrongBound(const CStrongBoard& board);

    // Boxes by cell; returns the least total, or -1 when the boxes cannot all get a goal.
    int Estimate(const uint16_t* boxes);

private:
    const CStrongBoard& m_board;
    int m_n;
    // Potentials and matching of the shortest-augmenting-path method, 1-based with a dummy 0.
    std::vector<int> m_cost, m_u, m_v, m_goalOf, m_way, m_minSlack;
    std::vector<uint8_t> m_used;
};
