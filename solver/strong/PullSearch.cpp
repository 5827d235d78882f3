#include "strong/PullSearch.h"

#include <algorithm>
#include <utility>

#include "strong/BoxMarks.h"
#include "strong/Walk.h"

CStrongPullSearch::CStrongPullSearch(const CStrongBoard& board, const CSearchLimits& limits,
                                     CSolveResult earlier, bool bByFeatures)
    : m_board(board), m_stop(limits), m_nBoxes(static_cast<int>(board.Goals().size())),
      m_bound(board, board.PullDistancesToStart()), m_store(m_nBoxes), m_start(board.StartBoxes()),
      m_keys(board.Cells()), m_boxAt(board.Cells(), 0),
      m_reach(board.Cells(), 0), m_region(board.Cells(), 0), m_bByFeatures(bByFeatures), m_cuts(board),
      m_isStart(board.Cells(), 0), m_parentBoxes(m_nBoxes), m_childBoxes(m_nBoxes), m_result(std::move(earlier))
{
    // Why the search before stopped is not why this one will.
    m_result.m_eStopReason = EStopReason::None;
    std::sort(m_start.begin(), m_start.end());
    for (uint16_t cell : m_start)
        m_isStart[cell] = 1;
}

namespace
{
// A group's key: the features in the order the groups are taken in turn.
uint32_t GroupKey(int onStart, int parts, int onGoal)
{
    return static_cast<uint32_t>(std::min(onStart, 0xFF)) << 16 | static_cast<uint32_t>(std::min(parts, 0xFF)) << 8 |
           static_cast<uint32_t>(std::min(onGoal, 0xFF));
}
} // namespace

void CStrongPullSearch::Begin()
{
    m_childBoxes = m_board.Goals();
    const int estimate = m_bound.Estimate(m_childBoxes.data());
    if (estimate < 0)
        return;
    uint64_t boxesKey = 0;
    for (uint16_t goal : m_childBoxes)
    {
        boxesKey ^= m_keys.Box(goal);
        m_boxAt[goal] = 1;
    }
    // Each part of the floor is its own root, its own parent.
    std::vector<int> roots;
    const uint64_t rooted = ++m_nReachStamp;
    for (uint16_t cell : m_board.Floor())
        if (!m_boxAt[cell] && m_reach[cell] != rooted)
            roots.push_back(m_board.Flood(cell, m_boxAt, m_reach, rooted, m_queue));
    const int onStart = static_cast<int>(std::count_if(m_childBoxes.begin(), m_childBoxes.end(),
                                                       [this](uint16_t goal) { return m_isStart[goal] != 0; }));
    const uint32_t group = m_bByFeatures ? GroupKey(onStart, static_cast<int>(roots.size()), m_nBoxes) : 0;
    for (int man : roots)
    {
        const uint32_t index = static_cast<uint32_t>(m_store.Size());
        Add({boxesKey, index, static_cast<uint16_t>(man), 0, 0, 0, 0}, estimate, false, group, true);
    }
    std::fill(m_boxAt.begin(), m_boxAt.end(), 0);
}

int CStrongPullSearch::ChildMan(int from, int to, int man) const
{
    // The man's part once `to` is blocked; the cell the box left joins it, and every part
    // beside that cell with it, where it lies beside the man's part.
    int smallest = m_cuts.SmallestCell(to, man);
    const int manPart = m_cuts.Part(to, man);
    const auto besideFrom = [&](auto visit) {
        for (const int next : m_board.FloorNeighbours(from))
            if (next != to && !m_boxAt[next])
                visit(next);
    };
    bool bJoins = false;
    besideFrom([&](int next) { bJoins = bJoins || m_cuts.Part(to, next) == manPart; });
    if (bJoins)
    {
        smallest = std::min(smallest, from);
        besideFrom([&](int next) { smallest = std::min(smallest, m_cuts.SmallestCell(to, next)); });
    }
    return smallest;
}

bool CStrongPullSearch::IsStart(int man)
{
    if (m_childBoxes != m_start)
        return false;
    m_board.Flood(man, m_boxAt, m_region, ++m_nRegionStamp, m_queue);
    return m_region[m_board.StartMan()] == m_nRegionStamp;
}

void CStrongPullSearch::Add(const CStrongNode& node, int estimate, bool bSameBox, uint32_t group, bool bAdvised)
{
    const uint32_t index = m_store.Add(node, m_childBoxes.data());
    if (IsStart(node.m_nMan))
        m_nFound = index;
    const int detours = m_nParentDetours + !bAdvised;
    const CStrongOpen entry{static_cast<uint32_t>(2 * estimate + !bSameBox), m_nSequence++, index,
                      static_cast<uint16_t>(std::min(detours, 0xFFFF))};
    CStrongOpenGroup& open = m_open[group];
    open.m_byEstimate.push(entry);
    m_nOpenBytes += sizeof(CStrongOpen);
    if (m_bByFeatures)
    {
        open.m_byDetours.push(entry);
        m_nOpenBytes += sizeof(CStrongOpen);
        m_taken.push_back(false);
    }
    ++open.m_nWaiting;
}

uint32_t CStrongPullSearch::ChildGroup(int from, int to, int parts, bool& bAdvised) const
{
    const int onStart = m_nParentOnStart - m_isStart[from] + m_isStart[to];
    const int onGoal = m_nParentOnGoal - m_board.IsGoal(from) + m_board.IsGoal(to);
    bAdvised = onStart > m_nParentOnStart || onGoal < m_nParentOnGoal || parts < m_cuts.Parts() ||
               from == m_parent.m_nTo;
    return GroupKey(onStart, parts, onGoal);
}

uint32_t CStrongPullSearch::TakeNext()
{
    const auto group = NextGroup(m_open, m_nLastGroup);
    m_nLastGroup = group->first;
    CStrongOpenGroup& open = group->second;
    // A position taken from one order is still in the other: the taking passes over it.
    const auto take = [this](auto& order) {
        for (; m_bByFeatures && m_taken[order.top().m_nIndex]; order.pop())
            m_nOpenBytes -= sizeof(CStrongOpen);
        const CStrongOpen top = order.top();
        order.pop();
        m_nOpenBytes -= sizeof(CStrongOpen);
        return top;
    };
    const bool bByDetours = m_bByFeatures && open.m_bDetoursNext;
    open.m_bDetoursNext = !open.m_bDetoursNext;
    const CStrongOpen top = bByDetours ? take(open.m_byDetours) : take(open.m_byEstimate);
    if (m_bByFeatures)
        m_taken[top.m_nIndex] = true;
    m_nParentDetours = top.m_nDetours;
    if (--open.m_nWaiting == 0)
    {
        m_nOpenBytes -= open.Bytes();
        m_open.erase(group);
    }
    return top.m_nIndex;
}

void CStrongPullSearch::Expand(uint32_t index)
{
    m_parent = m_store.Node(index);
    std::copy_n(m_store.Boxes(index), m_nBoxes, m_parentBoxes.begin());
    for (uint16_t box : m_parentBoxes)
        m_boxAt[box] = 1;
    m_cuts.Analyse(m_boxAt, m_parent.m_nMan, m_reach, ++m_nReachStamp);
    if (m_bByFeatures)
    {
        m_nParentOnStart = m_nParentOnGoal = 0;
        for (uint16_t box : m_parentBoxes)
        {
            m_nParentOnStart += m_isStart[box];
            m_nParentOnGoal += m_board.IsGoal(box);
        }
    }
    // The base the children's estimates start from, once a child is new: most are stored
    // already, and many a position has no new child at all.
    bool bBased = false;
    for (int k = 0; k < m_nBoxes && m_nFound < 0; ++k)
    {
        const int box = m_parentBoxes[k];
        for (int dir = 0; dir < 4 && m_nFound < 0; ++dir)
        {
            // The man beside the box steps back, and the box follows him.
            const int step = m_board.Offset(dir);
            const int to = box + step, man = to + step;
            if (m_reach[to] != m_nReachStamp || m_board.IsWall(man) || m_boxAt[man])
                continue;
            std::copy(m_parentBoxes.begin(), m_parentBoxes.end(), m_childBoxes.begin());
            m_childBoxes[k] = static_cast<uint16_t>(to);
            std::sort(m_childBoxes.begin(), m_childBoxes.end());
            const uint64_t key = m_keys.Moved(m_parent.m_nKey, box, to);
            m_store.Prefetch(key);
            const CStrongBoxMove move(m_boxAt, box, to);
            const int region = ChildMan(box, to, man);
            int estimate = -1;
            if (m_store.Find(key, m_childBoxes.data(), static_cast<uint16_t>(region)) < 0)
            {
                if (!bBased)
                    m_bound.Estimate(m_parentBoxes.data());
                bBased = true;
                estimate = m_bound.EstimateMoved(k, to);
            }
            if (estimate >= 0)
            {
                bool bAdvised = false;
                const uint32_t group =
                    m_bByFeatures ? ChildGroup(box, to, m_cuts.PartsAfterMove(box, to), bAdvised) : 0;
                Add({key, index, static_cast<uint16_t>(region), static_cast<uint16_t>(box),
                     static_cast<uint16_t>(to), static_cast<uint8_t>(dir), 0},
                    estimate, box == m_parent.m_nTo, group, bAdvised);
            }
        }
    }
    for (uint16_t box : m_parentBoxes)
        m_boxAt[box] = 0;
}

CStepChain CStrongPullSearch::Reconstruct(uint32_t index)
{
    for (uint16_t box : m_start)
        m_boxAt[box] = 1;
    CStrongWalker walker(m_board, m_boxAt, m_board.StartMan());
    bool bWalked = true;
    // The last pull is undone first: the man pushes the box back the way it came.
    for (uint32_t at = index; bWalked && m_store.Node(at).m_nParent != at; at = m_store.Node(at).m_nParent)
    {
        const CStrongNode& node = m_store.Node(at);
        bWalked = walker.Push({node.m_nTo, static_cast<uint8_t>((node.m_nDir + 2) % 4)});
    }
    std::fill(m_boxAt.begin(), m_boxAt.end(), 0);
    return bWalked ? walker.Chain() : CStepChain();
}

CSolveResult CStrongPullSearch::Run()
{
    Begin();
    while (m_nFound < 0 && !m_open.empty() &&
           !m_stop.ShouldStop(m_result.m_nExpanded, m_result.m_nStored + m_store.Size(), Bytes()))
    {
        const uint32_t index = TakeNext();
        ++m_result.m_nExpanded;
        Expand(index);
    }
    m_result.m_eStopReason = m_stop.Reason();
    m_result.m_nStored += m_store.Size();
    m_result.m_nPeakBytes = std::max<uint64_t>(m_result.m_nPeakBytes, Bytes());
    if (m_nFound >= 0)
        m_result.m_steps = Reconstruct(static_cast<uint32_t>(m_nFound));
    return std::move(m_result);
}
