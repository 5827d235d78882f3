#include "strong/deadlock/Pairs.h"

namespace
{
// Beyond this many states (a bit each) the table is not built: it would cost more time at the
// start than it saves.
constexpr size_t MAX_STATES = size_t{1} << 26;

struct CPair
{
    uint16_t first, second, man;
};
} // namespace

CStrongPairs::CStrongPairs(const CStrongBoard& board)
    : m_boxIndex(board.Cells(), -1), m_manIndex(board.Cells(), -1)
{
    if (!board.IsWellFormed() || board.Goals().size() < 2)
        return;
    for (int cell = 0; cell < board.Cells(); ++cell)
        if (!board.IsWall(cell))
        {
            m_manIndex[cell] = m_nManCells++;
            if (!board.IsDead(cell))
                m_boxIndex[cell] = m_nBoxCells++;
        }
    if (static_cast<size_t>(m_nBoxCells) * m_nBoxCells * m_nManCells > MAX_STATES)
        return;
    m_solvable.assign(State(m_nBoxCells, 0, 0), false);

    std::vector<CPair> queue;
    auto reach = [this, &queue](int first, int second, int man) {
        const size_t state = State(m_boxIndex[first], m_boxIndex[second], m_manIndex[man]);
        if (m_solvable[state])
            return;
        m_solvable[state] = true;
        m_solvable[State(m_boxIndex[second], m_boxIndex[first], m_manIndex[man])] = true;
        queue.push_back({static_cast<uint16_t>(first), static_cast<uint16_t>(second), static_cast<uint16_t>(man)});
    };
    const std::vector<uint16_t>& goals = board.Goals();
    for (size_t one = 0; one < goals.size(); ++one)
        for (size_t other = one + 1; other < goals.size(); ++other)
            for (int man = 0; man < board.Cells(); ++man)
                if (m_manIndex[man] >= 0 && man != goals[one] && man != goals[other])
                    reach(goals[one], goals[other], man);
    // Backwards: the man walks, or pulls a box he stands beside onto his cell as he steps back.
    for (size_t head = 0; head < queue.size(); ++head)
    {
        const CPair pair = queue[head];
        for (int dir = 0; dir < 4; ++dir)
        {
            const int next = pair.man + board.Offset(dir), back = pair.man - board.Offset(dir);
            if (board.IsWall(next))
                continue;
            if (next != pair.first && next != pair.second)
                reach(pair.first, pair.second, next);
            else if (!board.IsWall(back) && back != pair.first && back != pair.second &&
                     m_boxIndex[pair.man] >= 0)
            {
                if (next == pair.first)
                    reach(pair.man, pair.second, back);
                else
                    reach(pair.first, pair.man, back);
            }
        }
    }
}

bool CStrongPairs::IsDeadlock(int cell, int man, const std::vector<uint16_t>& boxes) const
{
    if (m_solvable.empty() || m_boxIndex[cell] < 0 || m_manIndex[man] < 0)
        return false;
    for (uint16_t box : boxes)
        if (box != cell && m_boxIndex[box] >= 0 &&
            !m_solvable[State(m_boxIndex[cell], m_boxIndex[box], m_manIndex[man])])
            return true;
    return false;
}
