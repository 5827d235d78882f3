#include "StrongPullSearch.h"

#include <algorithm>
#include <queue>
#include <vector>

#include "StrongBound.h"
#include "StrongStore.h"
#include "StrongWalk.h"

namespace
{
class CStrongPullSearch
{
public:
    CStrongPullSearch(const CStrongBoard& board, const CSearchLimits& limits, const CStrongResult& earlier);
    CStrongResult Run();

private:
    size_t Bytes() const { return m_store.Bytes() + m_open.size() * sizeof(COpen); }
    // Opens the solved position, the man in each part of the floor.
    void Begin();
    // Stores the position on m_childBoxes, reached by node's pull, the man's region marked in
    // m_region, and opens it unless it is stored already.
    void Add(const CStrongNode& node, int estimate, bool bSameBox);
    void Expand(uint32_t index);
    // The pushes that undo the pulls from the solved position to the one at index, made by the
    // man from the start.
    CStepChain Reconstruct(uint32_t index);

    const CStrongBoard& m_board;
    const CSearchLimits& m_limits;
    const int m_nBoxes;
    CStrongBound m_bound;              // pulls to the start cells
    CStrongStore m_store;
    std::vector<uint16_t> m_start;     // the start cells, sorted
    const CStrongKeys m_keys;
    std::vector<uint8_t> m_boxAt;
    // Flood marks: a cell is in the flood whose stamp it holds. Stamps never wrap.
    std::vector<uint64_t> m_reach, m_region;
    uint64_t m_nReachStamp = 0, m_nRegionStamp = 0;
    std::vector<int> m_queue;
    struct COpen
    {
        uint32_t m_nPriority;   // twice the estimate, one more unless the box pulled last moved
        uint32_t m_nSequence;
        uint32_t m_nIndex;
        // The priority queue takes the greatest first: the lowest priority, the latest among equals.
        bool operator<(const COpen& other) const
        {
            return m_nPriority != other.m_nPriority ? m_nPriority > other.m_nPriority
                                                    : m_nSequence < other.m_nSequence;
        }
    };
    std::priority_queue<COpen> m_open;
    uint32_t m_nSequence = 0;
    // The position under expansion.
    CStrongNode m_parent{};
    std::vector<uint16_t> m_parentBoxes, m_childBoxes;
    int64_t m_nFound = -1;
    CStrongResult m_result;
};

CStrongPullSearch::CStrongPullSearch(const CStrongBoard& board, const CSearchLimits& limits,
                                     const CStrongResult& earlier)
    : m_board(board), m_limits(limits), m_nBoxes(static_cast<int>(board.Goals().size())),
      m_bound(board, board.PullDistancesToStart()), m_store(m_nBoxes), m_start(board.StartBoxes()),
      m_keys(board.Cells()), m_boxAt(board.Cells(), 0),
      m_reach(board.Cells(), 0), m_region(board.Cells(), 0), m_parentBoxes(m_nBoxes), m_childBoxes(m_nBoxes)
{
    m_result.m_nExpanded = earlier.m_nExpanded;
    m_result.m_nStored = earlier.m_nStored;
    std::sort(m_start.begin(), m_start.end());
}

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
    const uint64_t rooted = ++m_nReachStamp;
    for (uint16_t cell : m_board.Floor())
        if (!m_boxAt[cell] && m_reach[cell] != rooted)
        {
            const int man = m_board.Flood(cell, m_boxAt, m_region, ++m_nRegionStamp, m_queue);
            for (int reached : m_queue)
                m_reach[reached] = rooted;
            const uint32_t index = static_cast<uint32_t>(m_store.Size());
            Add({boxesKey, index, static_cast<uint16_t>(man), 0, 0, 0, 0}, estimate, false);
        }
    std::fill(m_boxAt.begin(), m_boxAt.end(), 0);
}

void CStrongPullSearch::Add(const CStrongNode& node, int estimate, bool bSameBox)
{
    if (m_store.Find(node.m_nKey, m_childBoxes.data(), node.m_nMan) >= 0)
        return;
    const uint32_t index = m_store.Add(node, m_childBoxes.data());
    if (m_childBoxes == m_start && m_region[m_board.StartMan()] == m_nRegionStamp)
        m_nFound = index;
    m_open.push({static_cast<uint32_t>(2 * estimate + !bSameBox), m_nSequence++, index});
}

void CStrongPullSearch::Expand(uint32_t index)
{
    m_parent = m_store.Node(index);
    std::copy_n(m_store.Boxes(index), m_nBoxes, m_parentBoxes.begin());
    for (uint16_t box : m_parentBoxes)
        m_boxAt[box] = 1;
    m_board.Flood(m_parent.m_nMan, m_boxAt, m_reach, ++m_nReachStamp, m_queue);
    // The base the children's estimates start from.
    m_bound.Estimate(m_parentBoxes.data());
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
            const int estimate = m_bound.EstimateMoved(k, to);
            if (estimate < 0)
                continue;
            std::copy(m_parentBoxes.begin(), m_parentBoxes.end(), m_childBoxes.begin());
            m_childBoxes[k] = static_cast<uint16_t>(to);
            std::sort(m_childBoxes.begin(), m_childBoxes.end());
            const uint64_t key = m_keys.Moved(m_parent.m_nKey, box, to);
            m_store.Prefetch(key);
            m_boxAt[box] = 0;
            m_boxAt[to] = 1;
            const int region = m_board.Flood(man, m_boxAt, m_region, ++m_nRegionStamp, m_queue);
            Add({key, index, static_cast<uint16_t>(region), static_cast<uint16_t>(box), static_cast<uint16_t>(to),
                 static_cast<uint8_t>(dir), 0},
                estimate, box == m_parent.m_nTo);
            m_boxAt[to] = 0;
            m_boxAt[box] = 1;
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

CStrongResult CStrongPullSearch::Run()
{
    Begin();
    while (m_nFound < 0 && !m_open.empty() &&
           !ShouldStrongSearchStop(m_limits, m_result, m_store.Size(), Bytes()))
    {
        const uint32_t index = m_open.top().m_nIndex;
        m_open.pop();
        ++m_result.m_nExpanded;
        Expand(index);
    }
    m_result.m_nStored += m_store.Size();
    if (m_nFound >= 0)
        m_result.m_chain = Reconstruct(static_cast<uint32_t>(m_nFound));
    return std::move(m_result);
}
} // namespace

CStrongResult SearchByPulls(const CStrongBoard& board, const CSearchLimits& limits, const CStrongResult& earlier)
{
    return CStrongPullSearch(board, limits, earlier).Run();
}
