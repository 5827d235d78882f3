#include "strong/advice/Macro.h"

#include <cstddef>

CStrongGoalMacros::CStrongGoalMacros(const CStrongBoard& board)
    : m_board(board), m_next(board.Cells() * 4, -1), m_seen(board.Cells() * 4, 0)
{
}

const std::vector<CGoalMacro>& CStrongGoalMacros::Find(const std::vector<uint8_t>& boxAt,
                                                       const CStrongCutCells& cuts,
                                                       const std::vector<uint16_t>& goals,
                                                       const std::vector<uint64_t>& reach, uint64_t stamp)
{
    m_found.clear();
    m_firstState.clear();
    m_states.clear();
    ++m_nFind;
    // The end: the box on a goal, the man on the cell the last push took it from.
    for (uint16_t goal : goals)
        for (int side = 0; side < 4; ++side)
        {
            const int man = goal + m_board.Offset(side);
            const int state = State(goal, side);
            if (m_board.IsWall(man) || boxAt[man])
                continue;
            m_seen[state] = m_nFind;
            m_next[state] = -1;
            m_states.push_back(state);
        }
    for (size_t head = 0; head < m_states.size(); ++head)
    {
        const int state = m_states[head];
        const int cell = state / 4;
        // The part of the floor the man stands in, the box on cell: where he can walk round it.
        const int part = cuts.Part(cell, cell + m_board.Offset(state % 4));
        for (int side = 0; side < 4; ++side)
        {
            const int step = m_board.Offset(side);
            const int pulled = cell + step, man = pulled + step;
            if (m_board.IsWall(pulled))
                continue;
            if (boxAt[pulled])
            {
                // A box next to cell that the man can push onto it from where he stands now;
                // after the push he stands on its old cell, next to the region this state
                // needs him in.
                if (reach[man] == stamp && !IsFound(pulled) && Joins(pulled, cell, part, boxAt, cuts))
                    Found(pulled, state);
                continue;
            }
            if (cuts.Part(cell, pulled) != part || m_board.IsWall(man))
                continue;
            if (boxAt[man])
            {
                // A box in line two cells off: two pushes take it onto cell, the second from
                // its old cell, and leave the man on pulled, in the region.
                if (reach[man + step] == stamp && !IsFound(man))
                {
                    const int between = State(pulled, side);
                    m_next[between] = state;
                    Found(man, between);
                }
                continue;
            }
            const int next = State(pulled, side);
            if (m_seen[next] == m_nFind)
                continue;
            m_seen[next] = m_nFind;
            m_next[next] = state;
            m_states.push_back(next);
        }
    }
    return m_found;
}

bool CStrongGoalMacros::Joins(int box, int cell, int part, const std::vector<uint8_t>& boxAt,
                              const CStrongCutCells& cuts) const
{
    for (int dir = 0; dir < 4; ++dir)
    {
        const int next = box + m_board.Offset(dir);
        if (next != cell && !m_board.IsWall(next) && !boxAt[next] && cuts.Part(cell, next) == part)
            return true;
    }
    return false;
}

bool CStrongGoalMacros::IsFound(int box) const
{
    for (const CGoalMacro& macro : m_found)
        if (macro.m_nBox == box)
            return true;
    return false;
}

void CStrongGoalMacros::Found(int box, int firstState)
{
    int last = firstState;
    while (m_next[last] >= 0)
        last = m_next[last];
    m_found.push_back({static_cast<uint16_t>(box), static_cast<uint16_t>(last / 4),
                       static_cast<uint8_t>((last % 4 + 2) % 4)});
    m_firstState.push_back(firstState);
}

std::vector<CSinglePush> CStrongGoalMacros::Pushes(int box) const
{
    std::vector<CSinglePush> pushes;
    for (size_t k = 0; k < m_found.size(); ++k)
    {
        if (m_found[k].m_nBox != box)
            continue;
        int from = box;
        for (int state = m_firstState[k]; state >= 0; state = m_next[state])
        {
            pushes.push_back({static_cast<uint16_t>(from), static_cast<uint8_t>(m_board.DirBetween(from, state / 4))});
            from = state / 4;
        }
    }
    return pushes;
}
