#pragma once
// The box search: best-first over a bucket queue keyed by f, one push per step, with the
// man's walk folded into the push. Three cost modes share it.

#include <cstdint>
#include <vector>

#include "exact/Bound.h"
#include "exact/Deadlocks.h"
#include "exact/Fill.h"
#include "exact/Freeze.h"
#include "exact/Grid.h"
#include "exact/NodeStore.h"
#include "exact/Reconstruct.h"
#include "exact/Zones.h"
#include "SolveMode.h"

class CStopRule;

class CSearch
{
public:
    CSearch(CGrid& grid, CZones& zones, CExactDeadlocks& deadlocks, CStopRule& stop, ESolveMode mode);
    CSearch(const CSearch&) = delete;
    CSearch& operator=(const CSearch&) = delete;

    // Analyses the board and searches from the start position. Returns the first node found
    // with every box on a goal, or NO_NODE: the board cannot be solved, the start is solved
    // already, the open list ran empty, or the stop rule was heard.
    NodeIndex Run();

    // The positions from the start to the node.
    CPushLine LineTo(NodeIndex node) const;

    uint64_t Expanded() const { return m_nExpanded; }
    uint64_t Stored() const { return m_store.Stored(); }
    uint64_t Bytes() const { return m_store.Bytes() + m_hash.Bytes() + m_deadlocks.Bytes(); }

private:
    NodeIndex StartNode();
    void CloseLowestOpen(NodeIndex o);
    NodeIndex Expand(NodeIndex o);
    bool IsDuplicate(NodeIndex o, NodeIndex child, const uint16_t* childBoxes, int g,
                     const uint8_t* childReach);
    bool IsSamePosition(NodeIndex x, NodeIndex child, const uint16_t* childBoxes,
                        const uint8_t* childReach);
    void Reparent(NodeIndex node, NodeIndex parent);
    void ShiftDescendants(NodeIndex node, int gain);
    void File(CBuckets& buckets, int bucket, NodeIndex node);
    void PushOpen(NodeIndex node);
    void LinkChild(NodeIndex node);
    void UnlinkChild(NodeIndex node);

    CGrid& m_grid;
    CZones& m_zones;
    CExactDeadlocks& m_deadlocks;
    CStopRule& m_stop;
    const ESolveMode m_eMode;
    const bool m_bFamilies;          // fewest-pushes mode keeps children lists
    const int m_nBoxes;
    CBound m_bound;
    CFreezeTest m_freeze;
    CNodeStore m_store;
    CPositionHash m_hash;
    CBuckets m_open;                 // by f
    CBuckets m_closed;               // by g, fewest-pushes mode
    int m_nMinBucket = BUCKET_COUNT; // lowest non-empty open bucket, BUCKET_COUNT when none
    int m_nMaxBucket = 0;            // highest open bucket that can be non-empty
    uint64_t m_nExpanded = 0;
    std::vector<uint32_t> m_cellKey; // a random-looking key per cell, for m_nBoxKey
    std::vector<int8_t> m_slack;     // zone slack of the position under expansion
    std::vector<uint8_t> m_reach;    // the man's reach in the position under expansion
    std::vector<uint8_t> m_childReach;
    // Box cells read out of the store or built: the position under expansion, the child
    // being built, and a filed node compared with the child.
    std::vector<uint16_t> m_boxes;
    std::vector<uint16_t> m_childBoxes;
    std::vector<uint16_t> m_otherBoxes;
    CManDistances m_manDist;
};
