#include "StrongPiCorral.h"

#include <cstddef>

CStrongPiCorral::CStrongPiCorral(const CStrongBoard& board)
    : m_board(board), m_corralOf(board.Cells(), 0), m_fenceOf(board.Cells(), 0)
{
}

bool CStrongPiCorral::FindFence(const std::vector<uint8_t>& boxAt,
                                const std::vector<uint16_t>& boxes,
                                const std::vector<uint64_t>& reach, uint64_t stamp)
{
    const uint64_t first = m_nStamp + 1;
    m_best.clear();
    for (uint16_t box : boxes)
        for (int dir = 0; dir < 4; ++dir)
        {
            const int cell = box + m_board.Offset(dir);
            if (m_board.IsWall(cell) || boxAt[cell] || reach[cell] == stamp ||
                m_corralOf[cell] >= first)
                continue;
            ++m_nStamp;
            if (IsRestricting(boxAt, reach, stamp, cell) &&
                (m_best.empty() || m_fence.size() < m_best.size()))
                m_best = m_fence;
        }
    return !m_best.empty();
}

bool CStrongPiCorral::IsRestricting(const std::vector<uint8_t>& boxAt,
                                    const std::vector<uint64_t>& reach, uint64_t stamp, int start)
{
    m_fence.clear();
    bool bNeeds = false;
    m_queue.assign(1, start);
    m_corralOf[start] = m_nStamp;
    for (size_t head = 0; head < m_queue.size(); ++head)
    {
        const int cell = m_queue[head];
        bNeeds |= m_board.IsGoal(cell);
        for (int dir = 0; dir < 4; ++dir)
        {
            const int next = cell + m_board.Offset(dir);
            if (m_board.IsWall(next))
                continue;
            if (boxAt[next])
            {
                if (m_fenceOf[next] != m_nStamp)
                {
                    m_fenceOf[next] = m_nStamp;
                    m_fence.push_back(static_cast<uint16_t>(next));
                    bNeeds |= !m_board.IsGoal(next);
                }
            }
            else if (m_corralOf[next] != m_nStamp)
            {
                m_corralOf[next] = m_nStamp;
                m_queue.push_back(next);
            }
        }
    }
    if (!bNeeds)
        return false;
    for (uint16_t box : m_fence)
        for (int dir = 0; dir < 4; ++dir)
        {
            const int to = box + m_board.Offset(dir), from = box - m_board.Offset(dir);
            // Another fence box stays until a push into the corral moves it.
            if (m_board.IsWall(to) || (boxAt[to] && m_fenceOf[to] == m_nStamp))
                continue;
            if (m_corralOf[to] == m_nStamp && !boxAt[to])
            {
                // A push into the corral: the man must be able to make it now.
                if (!m_board.IsWall(from) && reach[from] != stamp)
                    return false;
            }
            // A push away from the corral, now or once other boxes have moved.
            else if (!m_board.IsWall(from) && (boxAt[from] || m_corralOf[from] != m_nStamp))
                return false;
        }
    return true;
}
