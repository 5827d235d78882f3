#include "StrongSealedGoals.h"

#include <cstddef>

CStrongSealedGoals::CStrongSealedGoals(const CStrongBoard& board, CStrongFreeze& freeze)
    : m_board(board), m_freeze(freeze), m_frozen(board.Cells(), 0), m_reach(board.Cells(), 0),
      m_reachesSome(board.Cells(), 0)
{
}

bool CStrongSealedGoals::IsDeadlock(const std::vector<uint8_t>& boxAt, const std::vector<uint16_t>& boxes)
{
    ++m_nStamp;
    for (uint16_t box : boxes)
        if (m_board.IsGoal(box) && m_freeze.IsFrozen(box, boxAt))
            m_frozen[box] = m_nStamp;
    for (uint16_t box : boxes)
        m_reachesSome[box] = 0;
    for (uint16_t goal : m_board.Goals())
    {
        if (m_frozen[goal] == m_nStamp)
            continue;
        // Pulled back from the goal, past walls and frozen boxes only: where a lone box can
        // come to it from, the man's way aside.
        m_reach[goal] = ++m_nReachStamp;
        m_queue.assign(1, goal);
        bool bBoxComes = false;
        for (size_t head = 0; head < m_queue.size(); ++head)
        {
            const int cell = m_queue[head];
            if (boxAt[cell])
            {
                bBoxComes = true;
                m_reachesSome[cell] = 1;
            }
            for (int dir = 0; dir < 4; ++dir)
            {
                const int from = cell - m_board.Offset(dir), man = from - m_board.Offset(dir);
                if (m_reach[from] != m_nReachStamp && !IsBlocked(from) && !IsBlocked(man))
                {
                    m_reach[from] = m_nReachStamp;
                    m_queue.push_back(from);
                }
            }
        }
        if (!bBoxComes)
            return true;
    }
    for (uint16_t box : boxes)
        if (m_frozen[box] != m_nStamp && !m_reachesSome[box])
            return true;
    return false;
}
