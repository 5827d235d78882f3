#include "strong/deadlock/SealedGoals.h"

#include <algorithm>

CStrongSealedGoals::CStrongSealedGoals(const CStrongBoard& board, CStrongFreeze& freeze)
    : m_board(board), m_freeze(freeze), m_nWords((board.Goals().size() + 63) / 64),
      m_frozen(board.Cells(), 0), m_reach(board.Cells(), 0), m_reached(m_nWords)
{
}

bool CStrongSealedGoals::IsDeadlock(const std::vector<uint8_t>& boxAt, const std::vector<uint16_t>& boxes)
{
    ++m_nFrozenStamp;
    m_frozenBoxes.clear();
    for (uint16_t box : boxes)
        if (m_board.IsGoal(box) && m_freeze.IsFrozen(box, boxAt))
        {
            m_frozen[box] = m_nFrozenStamp;
            m_frozenBoxes.push_back(box);
        }
    const std::vector<uint64_t>& reachable = GoalsReachable();
    // Each loose box needs an empty goal it can be pushed to, and each empty goal a box that
    // can be pushed to it. A loose box on a goal reaches that goal itself.
    std::fill(m_reached.begin(), m_reached.end(), 0);
    for (uint16_t box : boxes)
    {
        if (IsFrozen(box))
            continue;
        const uint64_t* goals = &reachable[box * m_nWords];
        uint64_t any = 0;
        for (size_t word = 0; word < m_nWords; ++word)
        {
            any |= goals[word];
            m_reached[word] |= goals[word];
        }
        if (!any)
            return true;
    }
    const std::vector<uint16_t>& goals = m_board.Goals();
    for (size_t goal = 0; goal < goals.size(); ++goal)
        if (!IsFrozen(goals[goal]) && !(m_reached[goal / 64] >> goal % 64 & 1))
            return true;
    return false;
}

const std::vector<uint64_t>& CStrongSealedGoals::GoalsReachable()
{
    auto known = m_known.find(m_frozenBoxes);
    if (known != m_known.end())
        return known->second;
    std::vector<uint64_t> reachable(m_board.Cells() * m_nWords, 0);
    const std::vector<uint16_t>& goals = m_board.Goals();
    for (size_t goal = 0; goal < goals.size(); ++goal)
    {
        if (IsFrozen(goals[goal]))
            continue;
        // Back from the goal by pulls, which undo the pushes that bring a box there: a pull
        // needs the man on the next cell with room to step back.
        ++m_nReachStamp;
        m_queue.assign(1, goals[goal]);
        m_reach[goals[goal]] = m_nReachStamp;
        for (size_t head = 0; head < m_queue.size(); ++head)
        {
            const int cell = m_queue[head];
            reachable[cell * m_nWords + goal / 64] |= uint64_t(1) << goal % 64;
            for (int dir = 0; dir < 4; ++dir)
            {
                const int step = m_board.Offset(dir), next = cell + step;
                if (m_reach[next] != m_nReachStamp && !IsBlocked(next) && !IsBlocked(next + step))
                {
                    m_reach[next] = m_nReachStamp;
                    m_queue.push_back(next);
                }
            }
        }
    }
    m_nBytes += reachable.size() * sizeof(uint64_t) + m_frozenBoxes.size() * sizeof(uint16_t);
    return m_known.emplace(m_frozenBoxes, std::move(reachable)).first->second;
}
