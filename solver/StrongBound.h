#pragma once
// Estimate of the pushes still needed: the least total of lone-box push distances over all
// ways to give each box its own goal. No such way at all means the position is dead.

#include <cstdint>
#include <vector>

#include "Assignment.h"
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
    std::vector<int> m_cost; // box-major
    CAssignment m_assignment;
};
