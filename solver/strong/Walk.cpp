#include "strong/Walk.h"

#include <algorithm>

namespace
{
constexpr int8_t DIR_ROW[4] = {-1, 0, 1, 0};
constexpr int8_t DIR_COL[4] = {0, 1, 0, -1};
} // namespace

CStrongWalker::CStrongWalker(const CStrongBoard& board, std::vector<uint8_t>& boxAt, int man)
    : m_board(board), m_boxAt(boxAt), m_nMan(man), m_cameFrom(board.Cells())
{
}

bool CStrongWalker::Push(const CSinglePush& push)
{
    const int step = m_board.Offset(push.m_nDir);
    const int target = push.m_nFrom - step;
    // Shortest walk to the cell behind the box, then back along the way it came.
    std::fill(m_cameFrom.begin(), m_cameFrom.end(), -1);
    m_cameFrom[m_nMan] = m_nMan;
    m_queue.assign(1, m_nMan);
    for (size_t head = 0; head < m_queue.size() && m_cameFrom[target] < 0; ++head)
        for (int dir = 0; dir < 4; ++dir)
        {
            const int next = m_queue[head] + m_board.Offset(dir);
            if (m_cameFrom[next] < 0 && !m_board.IsWall(next) && !m_boxAt[next])
            {
                m_cameFrom[next] = m_queue[head];
                m_queue.push_back(next);
            }
        }
    if (m_cameFrom[target] < 0)
        return false;
    const size_t walkStart = m_moves.size();
    for (int cell = target; cell != m_nMan; cell = m_cameFrom[cell])
    {
        const int dir = m_board.DirBetween(m_cameFrom[cell], cell);
        m_moves.push_back({DIR_ROW[dir], DIR_COL[dir], 0});
    }
    std::reverse(m_moves.begin() + walkStart, m_moves.end());
    m_moves.push_back({DIR_ROW[push.m_nDir], DIR_COL[push.m_nDir], 1});
    m_boxAt[push.m_nFrom] = 0;
    m_boxAt[push.m_nFrom + step] = 1;
    m_nMan = push.m_nFrom;
    return true;
}

CStepChain CStrongWalker::Chain() const
{
    CStep* first = nullptr;
    for (auto move = m_moves.rbegin(); move != m_moves.rend(); ++move)
        first = new CStep{move->dy, move->dx, static_cast<uint8_t>(move->push), first};
    return CStepChain(first);
}
