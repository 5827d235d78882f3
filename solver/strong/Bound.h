#pragma once
// Estimate of the pushes still needed: the least total of lone-box push distances, as given,
// over all ways to give each box its own goal. No such way at all means the position is dead.

#include <cstdint>
#include <vector>

#include "Assignment.h"
#include "strong/Board.h"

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
    // Estimate(boxes) of the position numbered index, reached from the one numbered from,
    // whose boxes are fromBoxes. Where the base of that one is still kept, the two differ in
    // one box and the base is taken up again with one augmenting path, where the base of the
    // position estimated last may be many boxes away. Keeps the new base under index.
    int EstimateAt(uint32_t index, const uint16_t* boxes, uint32_t from, const uint16_t* fromBoxes);

private:
    // Gives each of boxes a row: the row it holds in the base, or a row of a box gone.
    void PlaceRows(const uint16_t* boxes);
    // Where among the recent bases the one of the position numbered index stands.
    size_t RecentSlot(uint32_t index) const { return index % RECENT_BASES; }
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
    std::vector<int> m_goalOfRow;     // by row, its goal in the base taken up again
    // The bases of the positions estimated last, by position number modulo their count: a
    // search mostly goes on from a position taken a little earlier. Each holds the goal prices
    // (1-based) and the goal of each box by number.
    static constexpr uint32_t RECENT_BASES = 16384;
    static constexpr uint32_t NO_INDEX = UINT32_MAX;
    std::vector<uint32_t> m_recentIndex;
    std::vector<int64_t> m_recentPrices;
    std::vector<uint16_t> m_recentGoals;
    CAssignment m_assignment;
};
