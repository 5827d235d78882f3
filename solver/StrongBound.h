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
    // distances: lone-box distances, cell-major, to as many targets as the board has goals:
    // push distances to its goals in its order (the search backwards: pulls to the start cells).
    CStrongBound(const CStrongBoard& board, std::vector<int> distances);

    // Boxes by cell; returns the least total, or -1 when the boxes cannot all get a goal.
    // Keeps the boxes as the base of EstimateMoved.
    int Estimate(const uint16_t* boxes);
    // Estimate of the base with its box number `box` moved to cell.
    int EstimateMoved(int box, int cell);

private:
    // Writes the row of costs for a box on cell; false when no goal can be reached.
    bool FillRow(int row, int cell);

    int m_n;
    std::vector<int> m_dist;
    // The base's costs, a row per box. A box keeps its row from one base to the next while it
    // stands still, so that a new base reprices only the rows of the boxes that moved.
    std::vector<int> m_cost;
    std::vector<uint16_t> m_rowCell;  // by row, the box's cell
    std::vector<int> m_rowAt;         // by cell, the row of the box there, -1 for none
    std::vector<int> m_rowOf;         // by box number in the base's order, its row
    std::vector<uint8_t> m_kept;      // by row, whether its box stands in the new base
    std::vector<int> m_moved;         // rows repriced for the new base
    CAssignment m_assignment;
};
