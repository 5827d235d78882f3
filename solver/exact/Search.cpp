#include "exact/Search.h"

#include <algorithm>
#include <cstring>

#include "StopRule.h"

namespace
{
uint32_t CellKey(int cell)
{
    // splitmix64 of the offset
    uint64_t z = uint64_t(cell + 1) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t(z ^ (z >> 31));
}

// As many hash heads as box-offset sums a position can have, to start with.
size_t FirstHashHeads(const CGrid& grid)
{
    int nLast = 0;
    for (int i = 0; i < grid.CellCount(); ++i)
        if (grid.Cells()[i] != CELL_WALL)
            nLast = i;
    return size_t(grid.BoxCount()) * nLast + 1;
}
} // namespace

CSearch::CSearch(CGrid& grid, CZones& zones, CExactDeadlocks& deadlocks, CStopRule& stop, ESolveMode mode)
    : m_grid(grid), m_zones(zones), m_deadlocks(deadlocks), m_stop(stop), m_eMode(mode),
      m_bFamilies(mode == ESolveMode::FewestPushes), m_nBoxes(grid.BoxCount()),
      m_bound(zones.PushDistTable(), grid.BoxCount()), m_freeze(grid, zones),
      m_store(grid.BoxCount(), m_bFamilies, grid.CellCount()), m_hash(m_store, FirstHashHeads(grid)),
      m_open(m_store), m_closed(m_store), m_cellKey(grid.CellCount()),
      m_reach(grid.CellCount()), m_childReach(grid.CellCount()), m_boxes(grid.BoxCount()),
      m_childBoxes(grid.BoxCount()), m_otherBoxes(grid.BoxCount()), m_manDist(grid.CellCount())
{
    for (int i = 0; i < grid.CellCount(); ++i)
        m_cellKey[i] = CellKey(i);
}

NodeIndex CSearch::Run()
{
    if (m_grid.IsDeclined() || !m_zones.PrepareZones(m_stop))
        return NO_NODE;
    m_slack.resize(m_zones.ZoneCount());
    const NodeIndex start = StartNode();
    if (start == NO_NODE)
        return NO_NODE;

    while (m_nMinBucket != BUCKET_COUNT)
    {
        const NodeIndex o = m_open.Head(m_nMinBucket);
        if (m_eMode == ESolveMode::FewestMoves && m_store[o].m_nOffGoal == 0)
            return o;
        if (m_stop.ShouldStop(m_nExpanded, Stored(), Bytes()))
            return NO_NODE;
        CloseLowestOpen(o);
        ++m_nExpanded;
        if (const NodeIndex goal = Expand(o))
            return goal;
    }
    return NO_NODE;
}

// Files the start node; NO_NODE when it is solved already or no assignment reaches goals.
NodeIndex CSearch::StartNode()
{
    const NodeIndex start = m_store.Spare();
    CNode& s = m_store[start];
    const uint16_t* boxes = m_grid.BoxStart().data();
    m_store.SetBoxes(start, boxes);
    s = CNode{};
    int nOffGoal = 0;
    for (int i = 0; i < m_nBoxes; ++i)
    {
        s.m_nBoxKey ^= m_cellKey[boxes[i]];
        nOffGoal += !(m_grid.Cells()[boxes[i]] & CELL_GOAL);
    }
    s.m_nMan = uint16_t(m_grid.ManStart());
    s.m_nOffGoal = uint8_t(nOffGoal);
    if (nOffGoal == 0)
        return NO_NODE;
    const int h = m_bound.ComputeBound(boxes, m_store.Assign(start));
    if (h >= BUCKET_COUNT)
        return NO_NODE;
    s.m_h = uint16_t(h);
    if (m_bFamilies)
        m_store.Family(start) = CNodeFamily{};
    m_store.Commit();
    m_nMinBucket = m_nMaxBucket = s.F();
    File(m_open, s.F(), start);
    m_hash.Insert(start);
    return start;
}

// Takes o, the head of the lowest open bucket, off the open list and closes it.
void CSearch::CloseLowestOpen(NodeIndex o)
{
    m_open.Remove(m_nMinBucket, o);
    if (m_open.Head(m_nMinBucket) == NO_NODE)
    {
        int b = m_nMinBucket + 1;
        while (b <= m_nMaxBucket && m_open.Head(b) == NO_NODE)
            ++b;
        if (b <= m_nMaxBucket)
            m_nMinBucket = b;
        else
        {
            m_nMinBucket = BUCKET_COUNT;
            m_nMaxBucket = 0;
        }
    }
    m_store[o].m_bClosed = 1;
    if (m_eMode == ESolveMode::FewestPushes)
        File(m_closed, m_store[o].m_g, o);
}

// Tries every push of o, in box order and within a box in direction order, filing the
// children that survive. Returns a child with every box on a goal, found at generation in
// the fewest-pushes and any-solution modes.
NodeIndex CSearch::Expand(NodeIndex o)
{
    const int n = m_nBoxes;
    const int nCells = m_grid.CellCount();
    uint8_t* cells = m_grid.Cells();
    m_store.GetBoxes(o, m_boxes.data());
    const uint16_t* oBoxes = m_boxes.data();
    const bool bMoves = m_eMode == ESolveMode::FewestMoves;

    uint8_t* reach = m_reach.data();
    std::memcpy(reach, cells, nCells);
    for (int i = 0; i < n; ++i)
        reach[oBoxes[i]] = bMoves ? CELL_BOX : CELL_WALL;
    if (bMoves)
        m_manDist.Fill(reach, m_grid.DirOffsets(), m_store[o].m_nMan);
    else
        FloodFill(reach, m_grid.Cols(), m_store[o].m_nMan);
    m_zones.FillSlack(oBoxes, m_slack.data());
    m_deadlocks.PlaceBoxes(oBoxes, n, 1);
    m_bound.NewParent();

    for (int i = 0; i < n; ++i)
    {
        const int s = oBoxes[i];
        for (int j = 0; j < 4; ++j)
        {
            // The man on M pushes the box from S to T.
            const int off = m_grid.DirOffset(j);
            const int t = s - off;
            const int m = s + off;
            if (reach[m] != CELL_MARK)
                continue;
            if (reach[t] == CELL_WALL || reach[t] == CELL_BOX)
                continue;
            const int nFrom = m_zones.ZoneOf(s);
            const int nTo = m_zones.ZoneOf(t);
            if (nFrom != nTo && m_slack[nTo] == 0 && m_zones.ZoneGoals(nTo) <= m_zones.ZoneGoals(nFrom))
                continue;

            for (int k = 0; k < n; ++k)
                cells[oBoxes[k]] |= CELL_BOX;
            cells[s] &= ~CELL_BOX;
            cells[t] |= CELL_BOX;
            const bool bFrozen = m_freeze.IsFrozenPush(cells, t, m_slack.data());
            for (int k = 0; k < n; ++k)
                cells[oBoxes[k]] &= ~CELL_BOX;
            cells[t] &= ~CELL_BOX;
            if (bFrozen)
                continue;

            const NodeIndex child = m_store.Spare();
            const CNode& parent = m_store[o];
            CNode& c = m_store[child];
            uint16_t* cBoxes = m_childBoxes.data();
            std::memcpy(cBoxes, oBoxes, n * sizeof(uint16_t));
            cBoxes[i] = uint16_t(t);
            m_store.SetBoxes(child, cBoxes);
            c.m_nParent = o;
            c.m_nOffGoal = uint8_t(parent.m_nOffGoal + ((cells[s] & CELL_GOAL) ? 1 : 0) - ((cells[t] & CELL_GOAL) ? 1 : 0));
            c.m_nBoxKey = parent.m_nBoxKey ^ m_cellKey[s] ^ m_cellKey[t];
            c.m_nMan = uint16_t(s);
            c.m_bClosed = 0;
            int g = 0;
            if (m_eMode == ESolveMode::FewestPushes)
                g = parent.m_g + 1;
            else if (bMoves)
                g = parent.m_g + m_manDist.At(m) + 1;

            uint8_t* childReach = m_childReach.data();
            if (!bMoves)
            {
                if (c.m_nOffGoal == 0)
                {
                    m_deadlocks.PlaceBoxes(oBoxes, n, 0);
                    return child;
                }
                std::memcpy(childReach, cells, nCells);
                for (int k = 0; k < n; ++k)
                    childReach[cBoxes[k]] = CELL_WALL;
                FloodFill(childReach, m_grid.Cols(), s);
            }

            if (IsDuplicate(o, child, cBoxes, g, childReach))
                continue;

            // The man's region after the push: the child's own, or in the fewest-moves mode,
            // which floods no child, the parent's with the cell he now stands on.
            const uint8_t* region = bMoves ? reach : childReach;
            unsigned besideMan = 0;
            for (int d = 0; d < 4; ++d)
            {
                const int next = t + m_grid.DirOffset(d);
                besideMan |= unsigned(next == s || region[next] == CELL_MARK) << d;
            }
            if (m_deadlocks.IsDead(s, t, m_childBoxes, besideMan))
                continue;
            const int h = m_bound.UpdateBound(oBoxes, m_store.Assign(o), parent.m_h, cBoxes, i,
                                              m_store.Assign(child));
            if (g + h >= BUCKET_COUNT)
                continue;
            c.m_g = uint16_t(g);
            c.m_h = uint16_t(h);

            m_store.Commit();
            m_nMaxBucket = std::max(m_nMaxBucket, c.F());
            if (m_bFamilies)
            {
                m_store.Family(child) = CNodeFamily{};
                LinkChild(child);
            }
            m_hash.Insert(child);
            PushOpen(child);
        }
    }
    m_deadlocks.PlaceBoxes(oBoxes, n, 0);
    return NO_NODE;
}

// Whether x stands for the child's position: the box set, and the man in the same region
// (the same cell in the fewest-moves mode). The caller has compared the box keys.
bool CSearch::IsSamePosition(NodeIndex x, NodeIndex child, const uint16_t* childBoxes,
                             const uint8_t* childReach)
{
    const CNode& a = m_store[x];
    const CNode& b = m_store[child];
    if (a.m_nOffGoal != b.m_nOffGoal)
        return false;
    if (m_eMode == ESolveMode::FewestMoves ? a.m_nMan != b.m_nMan : childReach[a.m_nMan] != CELL_MARK)
        return false;
    const uint8_t* cells = m_grid.Cells();
    m_store.GetBoxes(x, m_otherBoxes.data());
    m_grid.FlipBoxes(m_otherBoxes.data(), m_nBoxes);
    bool bSame = true;
    for (int i = 0; i < m_nBoxes && bSame; ++i)
        bSame = (cells[childBoxes[i]] & CELL_BOX) != 0;
    m_grid.FlipBoxes(m_otherBoxes.data(), m_nBoxes);
    return bSame;
}

// The duplicate check among the filed nodes. A match ends the push; a cheaper way to a filed
// node is taken over by that node first. The filed nodes hold every ancestor, each position
// once, and an ancestor always costs less than the child (every push costs), so an ancestor
// met again ends the push here as a walk up the line would end it.
bool CSearch::IsDuplicate(NodeIndex o, NodeIndex child, const uint16_t* childBoxes, int g,
                          const uint8_t* childReach)
{
    const uint32_t nKey = m_store[child].m_nBoxKey;
    NodeIndex p = m_hash.First(nKey);
    while (p != NO_NODE && (m_store[p].m_nBoxKey != nKey || !IsSamePosition(p, child, childBoxes, childReach)))
        p = m_store[p].m_nNextInHash;
    if (p == NO_NODE)
        return false;
    CNode& q = m_store[p];
    if (m_eMode == ESolveMode::Any || g >= q.m_g)
        return true;
    Reparent(p, o);
    if (!q.m_bClosed)
    {
        m_open.Remove(q.F(), p);
        q.m_g = uint16_t(g);
        PushOpen(p);
    }
    else if (m_eMode == ESolveMode::FewestPushes)
    {
        // It stays closed; the nodes below it come nearer the start by the same gain.
        m_closed.Remove(q.m_g, p);
        ShiftDescendants(p, q.m_g - g);
        q.m_g = uint16_t(g);
        File(m_closed, q.m_g, p);
    }
    else
    {
        // Fewest-moves mode: it will be expanded again.
        q.m_g = uint16_t(g);
        q.m_bClosed = 0;
        m_nMaxBucket = std::max(m_nMaxBucket, q.F());
        PushOpen(p);
    }
    return true;
}

// A cheaper way to a filed node: it takes parent as its parent.
void CSearch::Reparent(NodeIndex node, NodeIndex parent)
{
    if (m_bFamilies)
        UnlinkChild(node);
    m_store[node].m_nParent = parent;
    if (m_bFamilies)
        LinkChild(node);
}

// Lowers g of every descendant of node by gain; node's own g is still the old one. Its
// children are taken in the order of a scan of the buckets where they lie, lowest bucket
// first and each from its head: the open ones by f and then the latest filed first, the
// closed ones (all in closed bucket g + 1) the latest filed first.
void CSearch::ShiftDescendants(NodeIndex node, int gain)
{
    std::vector<NodeIndex> open;
    std::vector<NodeIndex> closed;
    for (NodeIndex c = m_store.Family(node).m_nFirstChild; c != NO_NODE; c = m_store.Family(c).m_nNextSibling)
        (m_store[c].m_bClosed ? closed : open).push_back(c);
    std::stable_sort(open.begin(), open.end(),
                     [this](NodeIndex a, NodeIndex b) { return m_store[a].F() < m_store[b].F(); });

    for (NodeIndex y : open)
    {
        m_open.Remove(m_store[y].F(), y);
        m_store[y].m_g = uint16_t(m_store[y].m_g - gain);
        PushOpen(y);
    }
    for (NodeIndex z : closed)
    {
        m_closed.Remove(m_store[z].m_g, z);
        ShiftDescendants(z, gain);
        m_store[z].m_g = uint16_t(m_store[z].m_g - gain);
        File(m_closed, m_store[z].m_g, z);
    }
}

// Puts the node at the head of a bucket. In the fewest-pushes mode it also goes to the
// front of its parent's children, which so stay in the order of their latest filing.
void CSearch::File(CBuckets& buckets, int bucket, NodeIndex node)
{
    buckets.Push(bucket, node);
    if (m_bFamilies && m_store[node].m_nParent != NO_NODE)
    {
        UnlinkChild(node);
        LinkChild(node);
    }
}

void CSearch::PushOpen(NodeIndex node)
{
    const int f = m_store[node].F();
    File(m_open, f, node);
    m_nMinBucket = std::min(m_nMinBucket, f);
}

void CSearch::LinkChild(NodeIndex node)
{
    CNodeFamily& parent = m_store.Family(m_store[node].m_nParent);
    m_store.Family(node).m_nNextSibling = parent.m_nFirstChild;
    parent.m_nFirstChild = node;
}

void CSearch::UnlinkChild(NodeIndex node)
{
    NodeIndex* link = &m_store.Family(m_store[node].m_nParent).m_nFirstChild;
    while (*link != node)
        link = &m_store.Family(*link).m_nNextSibling;
    *link = m_store.Family(node).m_nNextSibling;
}

CPushLine CSearch::LineTo(NodeIndex node) const
{
    std::vector<NodeIndex> nodes;
    for (NodeIndex x = node; x != NO_NODE; x = m_store[x].m_nParent)
        nodes.push_back(x);
    CPushLine line;
    line.m_nBoxes = m_nBoxes;
    line.m_boxes.resize(nodes.size() * m_nBoxes);
    for (size_t k = 0; k < nodes.size(); ++k)
        m_store.GetBoxes(nodes[nodes.size() - 1 - k], &line.m_boxes[k * m_nBoxes]);
    line.m_nStartMan = m_store[nodes.back()].m_nMan;
    line.m_nGoalMan = m_store[node].m_nMan;
    return line;
}
