#pragma once
// Estimate of the pushes still needed: the least total of lone-box push distances, as given,
// over all ways to give each box its own goal. No such way at all means the position is dead.

#include <cstdint>
#include <vector>

#include "Assignment.h"
#include "StrongBoard.h"

class CStrongBound
{
public:
    // distances: lone-box push distances to the board's goals, cell-major, in the board's
    // order; DIST_INFINITE only where the board's own are.
    CStrongBound(const CStrongBoard& board, std::vector<int> distances);

    // Boxes by cell; returns the least total, or -1 when the boxes cannot all get a goal.
    // Keeps the boxes as the base of EstimateMoved.
    int Estimate(const uint16_t* boxes);
    // Estimate of the base with its box number `box` moved to cell.
    int EstimateMoved(int box, int cell);

private:
    // Writes box's row of costs for a box on cell; false when no goal can be reached.
    bool FillRow(int box, int cell);

    int m_n;
    std::vector<int> m_dist;
    std::vector<int> m_cost; // box-major, the base's
    std::vector<uint16_t> m_base;
    CAssignment m_assignment;
};
