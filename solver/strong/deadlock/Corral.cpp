#include "strong/deadlock/Corral.h"

#include <algorithm>
#include <bit>

#include "strong/BoxMarks.h"
#include "strong/Store.h"

CStrongCorral::CStrongCorral(const CStrongBoard& board, CStrongFreeze& freeze)
    : m_board(board), m_freeze(freeze), m_corralOf(board.Cells(), 0),
      m_boxAt(board.Cells(), 0), m_reach(board.Cells(), 0), m_childReach(board.Cells(), 0),
      m_manQueue(board.Cells()), m_key(2 * board.Cells()),
      m_seen(std::bit_ceil(2 * (SEARCH_LIMIT + 1 + 4 * board.Goals().size()))), m_known(1 << 12, 0)
{
    for (size_t i = 0; i < m_key.size(); ++i)
        m_key[i] = StrongKey(i);
}

bool CStrongCorral::IsDeadlock(const std::vector<uint8_t>& boxAt, unsigned besideMan, int pushed, int man)
{
    const uint64_t first = m_nStamp + 1;
    for (int dir = 0; dir < 4; ++dir)
    {
        const int cell = pushed + m_board.Offset(dir);
        if (m_board.IsWall(cell) || boxAt[cell] || (besideMan >> dir & 1) || m_corralOf[cell] >= first)
            continue;
        ++m_nStamp;
        if (FloodCorral(boxAt, cell))
            continue;
        // The same corral with the same boxes around it comes back in many positions. A
        // verdict holds for any cell of the man's region with the other boxes taken away, and
        // is kept under the cell given for his region in the whole position too: when that is
        // known, the flood of the larger region is spared.
        uint64_t corralKey = StrongKey(m_key.size() + m_nCorralStart);
        for (uint16_t box : m_boxes)
            corralKey ^= m_key[box];
        const uint64_t manKey = corralKey ^ m_key[m_board.Cells() + man];
        const int known = KnownVerdict(manKey);
        bool bOpens = known != 0;
        if (known < 0)
        {
            const CStrongPlacedBoxes placed(m_boxAt, m_boxes);
            const int region = FloodMan(man, m_childReach);
            bOpens = region < 0 || RegionOpens(corralKey, region);
            if (region != man)
                KeepVerdict(manKey, bOpens);
        }
        if (!bOpens)
            return true;
    }
    return false;
}

bool CStrongCorral::FloodCorral(const std::vector<uint8_t>& boxAt, int start)
{
    m_boxes.clear();
    bool bNeeds = false;
    m_queue.assign(1, start);
    m_corralOf[start] = m_nStamp;
    m_nCorralStart = start;
    for (size_t head = 0; head < m_queue.size(); ++head)
    {
        const int cell = m_queue[head];
        m_nCorralStart = std::min(m_nCorralStart, cell);
        bNeeds |= m_board.IsGoal(cell);
        for (const int next : m_board.FloorNeighbours(cell))
        {
            if (m_corralOf[next] == m_nStamp)
                continue;
            m_corralOf[next] = m_nStamp;
            if (boxAt[next])
            {
                m_boxes.push_back(static_cast<uint16_t>(next));
                bNeeds |= !m_board.IsGoal(next);
            }
            else
                m_queue.push_back(next);
        }
    }
    // The boxes that hold the corral's boxes in place go into the search too.
    const size_t border = m_boxes.size();
    for (size_t k = 0; k < border; ++k)
        for (int dir = 0; dir < 4; ++dir)
        {
            const int next = m_boxes[k] + m_board.Offset(dir);
            if (boxAt[next] && m_corralOf[next] != m_nStamp)
            {
                m_corralOf[next] = m_nStamp;
                m_boxes.push_back(static_cast<uint16_t>(next));
            }
        }
    // Box cells were stamped only to be taken once; they are not the corral's floor.
    for (uint16_t box : m_boxes)
        m_corralOf[box] = 0;
    std::sort(m_boxes.begin(), m_boxes.end());
    return !bNeeds;
}

int CStrongCorral::FloodMan(int man, std::vector<uint64_t>& reach)
{
    if (m_corralOf[man] == m_nStamp)
        return -1;
    // The corral searches flood more than anything else in the strong search: the queue is a
    // plain array as large as the board (each cell enters once), and the loop reads plain
    // pointers.
    const uint64_t stamp = ++m_nReachStamp, corral = m_nStamp;
    uint64_t* const marks = reach.data();
    const uint64_t* const corralOf = m_corralOf.data();
    const uint8_t* const boxAt = m_boxAt.data();
    int* const queue = m_manQueue.data();
    int smallest = man, tail = 0;
    queue[tail++] = man;
    marks[man] = stamp;
    for (int head = 0; head < tail; ++head)
        for (const int next : m_board.FloorNeighbours(queue[head]))
        {
            if (marks[next] == stamp || boxAt[next])
                continue;
            if (corralOf[next] == corral)
                return -1;
            marks[next] = stamp;
            smallest = std::min(smallest, next);
            queue[tail++] = next;
        }
    return smallest;
}

bool CStrongCorral::RegionOpens(uint64_t corralKey, int region)
{
    const uint64_t key = corralKey ^ m_key[m_board.Cells() + region];
    const int known = KnownVerdict(key);
    if (known >= 0)
        return known != 0;
    const bool bOpens = CanOpen(region);
    KeepVerdict(key, bOpens);
    return bOpens;
}

// Every box of the corral search on a goal and every goal of the corral filled: nothing is
// left that needs the man inside.
bool CStrongCorral::IsSettled(const std::vector<uint16_t>& boxes) const
{
    for (uint16_t goal : m_board.Goals())
        if (m_corralOf[goal] == m_nStamp && !m_boxAt[goal])
            return false;
    return std::all_of(boxes.begin(), boxes.end(),
                       [this](uint16_t box) { return !m_boxAt[box] || m_board.IsGoal(box); });
}

bool CStrongCorral::CanOpen(int start)
{
    // Breadth first over the corral's boxes; the boxes and man region of each position stand
    // in one flat list.
    const size_t n = m_boxes.size();
    std::vector<uint16_t>& positions = m_positions;
    positions.assign(m_boxes.begin(), m_boxes.end());
    positions.push_back(static_cast<uint16_t>(start));
    ++m_nSearch;
    m_nSeen = 0;
    uint64_t key = m_key[m_board.Cells() + start];
    for (uint16_t box : m_boxes)
        key ^= m_key[box];
    See(key);
    for (size_t head = 0; head * (n + 1) < positions.size(); ++head)
    {
        if (m_nSeen > SEARCH_LIMIT)
            return true;
        std::vector<uint16_t>& boxes = m_headBoxes;
        boxes.assign(positions.begin() + head * (n + 1), positions.begin() + head * (n + 1) + n);
        const int region = positions[head * (n + 1) + n];
        const CStrongPlacedBoxes placed(m_boxAt, boxes);
        FloodMan(region, m_reach);
        const uint64_t reached = m_nReachStamp;
        uint64_t boxKey = 0;
        for (uint16_t box : boxes)
            boxKey ^= m_key[box];
        bool bOpens = false;
        for (size_t k = 0; k < n && !bOpens; ++k)
            for (int dir = 0; dir < 4 && !bOpens; ++dir)
            {
                const int from = boxes[k], step = m_board.Offset(dir), to = from + step;
                if (m_reach[from - step] != reached || m_board.IsWall(to) || m_boxAt[to] ||
                    m_board.IsDead(to))
                    continue;
                const CStrongBoxMove move(m_boxAt, from, to);
                if (!m_freeze.IsDeadlock(to, m_boxAt))
                {
                    const int childMan = FloodMan(from, m_childReach);
                    if (childMan < 0 || (m_board.IsGoal(to) && IsSettled(boxes)))
                        bOpens = true;
                    else if (See(boxKey ^ m_key[from] ^ m_key[to] ^ m_key[m_board.Cells() + childMan]))
                    {
                        for (size_t j = 0; j < n; ++j)
                            positions.push_back(j == k ? static_cast<uint16_t>(to) : boxes[j]);
                        positions.push_back(static_cast<uint16_t>(childMan));
                    }
                }
            }
        if (bOpens)
            return true;
    }
    return false;
}

bool CStrongCorral::See(uint64_t key)
{
    const size_t mask = m_seen.size() - 1;
    size_t slot = key & mask;
    for (; m_seen[slot].m_nSearch == m_nSearch; slot = (slot + 1) & mask)
        if (m_seen[slot].m_nKey == key)
            return false;
    m_seen[slot] = {key, m_nSearch};
    ++m_nSeen;
    return true;
}

namespace
{
constexpr uint64_t VERDICT_USED = 2;
constexpr uint64_t VERDICT_OPENS = 1;
constexpr uint64_t VERDICT_KEY = ~uint64_t(3);
} // namespace

int CStrongCorral::KnownVerdict(uint64_t key) const
{
    const size_t mask = m_known.size() - 1;
    for (size_t slot = (key >> 2) & mask; m_known[slot]; slot = (slot + 1) & mask)
        if ((m_known[slot] & VERDICT_KEY) == (key & VERDICT_KEY))
            return static_cast<int>(m_known[slot] & VERDICT_OPENS);
    return -1;
}

void CStrongCorral::KeepVerdict(uint64_t key, bool bOpens)
{
    if (2 * (m_nKnown + 1) > m_known.size())
    {
        std::vector<uint64_t> old(2 * m_known.size(), 0);
        old.swap(m_known);
        m_nKnown = 0;
        for (uint64_t entry : old)
            if (entry)
                KeepVerdict(entry, entry & VERDICT_OPENS);
    }
    const size_t mask = m_known.size() - 1;
    size_t slot = (key >> 2) & mask;
    while (m_known[slot])
        slot = (slot + 1) & mask;
    m_known[slot] = (key & VERDICT_KEY) | VERDICT_USED | (bOpens ? VERDICT_OPENS : 0);
    ++m_nKnown;
}
