#pragma once
// The best way through a vicinity: a search by the metric's cost (Dijkstra's) over positions
// of boxes with the man on his exact cell, each push costing the man's shortest walk to it
// and the push itself, from one position of a solution to a later one.

#include <cstdint>
#include <vector>

#include "StopRule.h"
#include "optimizer/Line.h"
#include "optimizer/Vicinity.h"
#include "strong/Board.h"
#include "strong/Store.h"
#include "strong/Walk.h"

class CVicinitySearch
{
public:
    CVicinitySearch(const CStrongBoard& board, EOptimizeMetric metric);

    // The cheapest pushes from position `from` of line to position `to`, the man on his cells
    // there (anywhere at the line's end), through positions of vicinity alone; false when the stop rule ended the search.
    // The line's own pushes pass through the vicinity, so a search that ends finds a way.
    bool Run(const CVicinity& vicinity, const CPushLine& line, int from, int to, CStopRule& stop,
             std::vector<CSinglePush>& pushes, uint64_t& cost);

    uint64_t Expanded() const { return m_nExpanded; }

private:
    struct CQueued
    {
        uint64_t m_nCost;
        uint32_t m_nState;
        bool operator>(const CQueued& other) const { return m_nCost > other.m_nCost; }
    };

    // Records a way to the state of these boxes with the man on man at cost; keeps the cheaper.
    void Reach(uint64_t key, const uint16_t* boxes, int man, uint64_t cost, uint32_t parent, int dir);
    size_t Bytes() const;

    const CStrongBoard& m_board;
    const EOptimizeMetric m_metric;
    CWalkDistances m_walk;
    std::unique_ptr<CStrongStore> m_pStates;
    std::vector<uint64_t> m_cost;     // by state
    std::vector<uint32_t> m_parent;
    std::vector<uint8_t> m_dir;       // of the push that reached the state
    std::vector<uint8_t> m_done;
    std::vector<CQueued> m_queue;     // a heap, cheapest on top; stale entries are passed over
    std::vector<uint8_t> m_boxAt;
    uint64_t m_nExpanded = 0;
};
