#include "strong/advice/CorralFocus.h"

#include <cstddef>

CStrongCorralFocus::CStrongCorralFocus(const CStrongBoard& board)
    : m_board(board), m_corralOf(board.Cells(), 0), m_borderOf(board.Cells(), 0)
{
}

bool CStrongCorralFocus::Find(const std::vector<uint8_t>& boxAt, const std::vector<uint64_t>& reach,
                              uint64_t stamp)
{
    const uint64_t first = m_nStamp + 1;
    int fewest = -1;
    for (uint16_t cell : m_board.Floor())
    {
        if (boxAt[cell] || reach[cell] == stamp || m_corralOf[cell] >= first)
            continue;
        ++m_nStamp;
        if (FloodCorral(boxAt, cell))
            continue;
        const int pushes = OpeningPushes(reach, stamp);
        if (pushes >= 0 && (fewest < 0 || pushes < fewest))
        {
            fewest = pushes;
            m_nChosen = m_nStamp;
        }
    }
    return fewest >= 0;
}

bool CStrongCorralFocus::FloodCorral(const std::vector<uint8_t>& boxAt, int start)
{
    m_border.clear();
    bool bNeeds = false;
    m_queue.assign(1, start);
    m_corralOf[start] = m_nStamp;
    for (size_t head = 0; head < m_queue.size(); ++head)
    {
        const int cell = m_queue[head];
        bNeeds |= m_board.IsGoal(cell);
        for (const int next : m_board.FloorNeighbours(cell))
        {
            if (m_corralOf[next] == m_nStamp || m_borderOf[next] == m_nStamp)
                continue;
            if (boxAt[next])
            {
                m_borderOf[next] = m_nStamp;
                m_border.push_back(static_cast<uint16_t>(next));
                bNeeds |= !m_board.IsGoal(next);
            }
            else
            {
                m_corralOf[next] = m_nStamp;
                m_queue.push_back(next);
            }
        }
    }
    return !bNeeds;
}

int CStrongCorralFocus::OpeningPushes(const std::vector<uint64_t>& reach, uint64_t stamp) const
{
    // Until the first border box moves, these cells stay shut: walls, the border boxes, and
    // to the man the corral itself. No solution pushes a box onto a dead cell either.
    auto shut = [&](int cell) {
        return m_board.IsWall(cell) || m_borderOf[cell] == m_nStamp || m_corralOf[cell] == m_nStamp;
    };
    int pushes = 0;
    for (uint16_t box : m_border)
        for (int dir = 0; dir < 4; ++dir)
        {
            const int step = m_board.Offset(dir), to = box + step, from = box - step;
            if (m_board.IsDead(to) || shut(from) || (m_corralOf[to] != m_nStamp && shut(to)))
                continue;
            // Left: a push into the corral, or out of its way; only the first kind, made now,
            // may begin the solution.
            if (m_corralOf[to] != m_nStamp || reach[from] != stamp)
                return -1;
            ++pushes;
        }
    return pushes;
}
