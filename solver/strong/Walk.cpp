#include "strong/Walk.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr int8_t DIR_ROW[4] = {-1, 0, 1, 0};
constexpr int8_t DIR_COL[4] = {0, 1, 0, -1};
} // namespace

CStrongWalker::CStrongWalker(const CStrongBoard& board, std::vector<uint8_t>& boxAt, int man)
    : m_board(board), m_boxAt(boxAt), m_nMan(man), m_cameFrom(board.Cells()), m_region(board.Cells(), 0)
{
    CutLoop();
}

void CStrongWalker::CutLoop()
{
    std::vector<uint16_t> position;
    for (int cell = 0; cell < m_board.Cells(); ++cell)
        if (m_boxAt[cell])
            position.push_back(static_cast<uint16_t>(cell));
    position.push_back(static_cast<uint16_t>(m_board.Flood(m_nMan, m_boxAt, m_region, ++m_nRegionStamp, m_queue)));
    const auto [seen, bNew] = m_seen.try_emplace(std::move(position), m_kept.size());
    if (bNew)
    {
        m_kept.push_back({m_moves.size(), m_nMan});
        return;
    }
    // Back to the earlier visit: the boxes stand as they stood then, and the man walks on from
    // his cell of then, in the same region.
    const size_t back = seen->second;
    for (auto later = m_seen.begin(); later != m_seen.end();)
        later = later->second > back ? m_seen.erase(later) : std::next(later);
    m_kept.resize(back + 1);
    m_moves.resize(m_kept[back].moves);
    m_nMan = m_kept[back].man;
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
    CutLoop();
    return true;
}

CStepChain CStrongWalker::Chain() const
{
    CStep* first = nullptr;
    for (auto move = m_moves.rbegin(); move != m_moves.rend(); ++move)
        first = new CStep{move->dy, move->dx, static_cast<uint8_t>(move->push), first};
    return CStepChain(first);
}
