#pragma once
// The positions near a stretch of a solution: every position on it, and those where up to a
// few of its boxes stand elsewhere, each within a few steps of its cell there. A box is never
// put on a dead cell, nor where it freezes off a goal. The man has no part in them: the search
// through the vicinity finds where he can stand.

#include <cstdint>
#include <memory>
#include <vector>

#include "StopRule.h"
#include "optimizer/Line.h"
#include "strong/Board.h"
#include "strong/deadlock/Freeze.h"
#include "strong/Store.h"

struct CVicinitySize
{
    int m_nBoxes; // boxes moved at once
    int m_nReach; // steps each may stand from its cell
};

class CVicinity
{
public:
    explicit CVicinity(const CStrongBoard& board);

    // Gathers the vicinity of the positions from..to of line; false, the vicinity incomplete,
    // when it would hold more than maxPositions or the stop rule ends it.
    bool Build(const CPushLine& line, int from, int to, CVicinitySize size, size_t maxPositions,
               CStopRule& stop);

    const CStrongKeys& Keys() const { return m_keys; }
    // Whether the boxes (in grid order) with this key stand in a position of the vicinity.
    bool Holds(uint64_t key, const uint16_t* boxes) const { return m_pSet->Find(key, boxes, 0) >= 0; }
    size_t Size() const { return m_pSet->Size(); }
    size_t Bytes() const { return m_pSet->Bytes(); }

private:
    // The floor cells within reach steps of each floor cell where a box may stand.
    void FindNearCells(int reach);
    // Moves each box of m_moved from the first `placed` on to a cell near it, every way.
    bool Place(int placed);
    // Picks `count` more boxes to move from box number `first` on, every way.
    bool Pick(int first, int count);
    bool Add();

    const CStrongBoard& m_board;
    CStrongKeys m_keys;
    CStrongFreeze m_freeze;
    std::unique_ptr<CStrongStore> m_pSet;
    int m_nReach = -1;
    std::vector<std::vector<uint16_t>> m_near; // by cell
    // The position being spread, its boxes and which are moved.
    std::vector<uint16_t> m_boxes;
    std::vector<uint8_t> m_boxAt;
    std::vector<int> m_moved;       // indices into m_boxes
    std::vector<uint16_t> m_scratch;
    size_t m_nMaxPositions = 0;
    CStopRule* m_pStop = nullptr;
    uint64_t m_nTried = 0;
};
