#pragma once
// The open positions of a search that takes turns between groups of like features: within a
// group, by turns the position of fewest detours and the one of lowest estimate, each the
// latest among equals. The searches by pushes and the search backwards share them.

#include <cstddef>
#include <cstdint>
#include <map>
#include <queue>
#include <vector>

struct CStrongOpen
{
    uint32_t m_nPriority;   // twice the estimate, one more unless the box moved last moved
    uint32_t m_nSequence;
    uint32_t m_nIndex;
    uint16_t m_nDetours;
};

// The priority queues take the greatest first: the lowest priority, the latest among equals.
struct CStrongByEstimate
{
    bool operator()(const CStrongOpen& a, const CStrongOpen& b) const
    {
        return a.m_nPriority != b.m_nPriority ? a.m_nPriority > b.m_nPriority : a.m_nSequence < b.m_nSequence;
    }
};
struct CStrongByDetours
{
    bool operator()(const CStrongOpen& a, const CStrongOpen& b) const
    {
        return a.m_nDetours != b.m_nDetours ? a.m_nDetours > b.m_nDetours : CStrongByEstimate()(a, b);
    }
};

// A group's positions in both orders; a search that takes by one order alone leaves the other
// empty.
struct CStrongOpenGroup
{
    std::priority_queue<CStrongOpen, std::vector<CStrongOpen>, CStrongByDetours> m_byDetours;
    std::priority_queue<CStrongOpen, std::vector<CStrongOpen>, CStrongByEstimate> m_byEstimate;
    size_t m_nWaiting = 0;       // positions in the orders not taken yet
    bool m_bDetoursNext = true;

    // Of the entries in both orders, taken or not.
    size_t Bytes() const { return (m_byDetours.size() + m_byEstimate.size()) * sizeof(CStrongOpen); }
};

// The groups by their features' key, taken in turn in the order of their keys.
using CStrongOpenGroups = std::map<uint32_t, CStrongOpenGroup>;

// The group whose turn follows that of the group last, which need not be open still.
inline CStrongOpenGroups::iterator NextGroup(CStrongOpenGroups& groups, uint32_t last)
{
    const auto next = groups.upper_bound(last);
    return next != groups.end() ? next : groups.begin();
}
