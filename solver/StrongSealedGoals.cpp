#include "StrongSealedGoals.h"

#include <cstddef>

CStrongSealedGoals::CStrongSealedGoals(const CStrongBoard& board, CStrongFreeze& freeze)
    : m_board(board), m_freeze(freeze), m_frozen(board.Cells(), 0), m_reach(board.Cells(), 0)
{
}

bool CStrongSealedGoals::IsDeadlock(const std::vector<uint8_t>& boxAt, const std::vector<uint16_t>& boxes)
{
    ++m_nFrozenStamp;
    for (uint16_t box : boxes)
        if (m_board.IsGoal(box) && m_freeze.IsFrozen(box, boxAt))
            m_frozen[box] = m_nFrozenStamp;
    // Each empty goal needs a box that can be pushed to it: one flood from all boxes at once
    // tells, as well as one per box would.
    m_queue.clear();
    for (uint16_t box : boxes)
        if (!IsFrozen(box))
            m_queue.push_back(box);
    Flood(false);
    for (uint16_t goal : m_board.Goals())
        if (!IsFrozen(goal) && m_reach[goal] != m_nReachStamp)
            return true;
    // Each box needs an empty goal it can be pushed to: one flood back from all of them.
    m_queue.clear();
    for (uint16_t goal : m_board.Goals())
        if (!IsFrozen(goal))
            m_queue.push_back(goal);
    Flood(true);
    for (uint16_t box : boxes)
        if (!IsFrozen(box) && m_reach[box] != m_nReachStamp)
            return true;
    return false;
}

void CStrongSealedGoals::Flood(bool bPull)
{
    ++m_nReachStamp;
    for (int cell : m_queue)
        m_reach[cell] = m_nReachStamp;
    for (size_t head = 0; head < m_queue.size(); ++head)
    {
        const int cell = m_queue[head];
        for (int dir = 0; dir < 4; ++dir)
        {
            // A push needs the man behind the box; a pull needs him on the next cell with
            // room to step back.
            const int step = m_board.Offset(dir), next = cell + step;
            const int man = bPull ? next + step : cell - step;
            if (m_reach[next] != m_nReachStamp && !IsBlocked(next) && !IsBlocked(man))
            {
                m_reach[next] = m_nReachStamp;
                m_queue.push_back(next);
            }
        }
    }
}
