#include "strong/advice/Packing.h"

#include <algorithm>

#include "Cells.h"

CStrongPacking::CStrongPacking(const CStrongBoard& board)
    : m_board(board), m_reachableSides(board.Cells(), 0), m_reach(board.Cells(), 0)
{
    if (!board.IsWellFormed())
        return;
    // All goals hold boxes; each round takes off every box that can be pulled off the goals
    // with the others standing.
    std::vector<uint8_t> boxAt(board.Cells(), 0);
    std::vector<uint16_t> left = board.Goals();
    for (uint16_t goal : left)
        boxAt[goal] = 1;
    std::vector<std::vector<uint16_t>> rounds;
    while (!left.empty())
    {
        std::vector<uint16_t> out, stay;
        MarkReachable(boxAt);
        for (uint16_t box : left)
            (CanPullOut(box, boxAt, board.StartMan()) ? out : stay).push_back(box);
        if (out.empty())
            break;
        for (uint16_t box : out)
            boxAt[box] = 0;
        rounds.push_back(std::move(out));
        left = std::move(stay);
    }
    // Boxes that never come off are there before all others.
    if (!left.empty())
        m_layers.push_back(std::move(left));
    m_layers.insert(m_layers.end(), std::make_move_iterator(rounds.rbegin()),
                    std::make_move_iterator(rounds.rend()));
}

std::vector<int> CStrongPacking::PlanDistances() const
{
    const std::vector<uint16_t>& goals = m_board.Goals();
    const size_t n = goals.size();
    std::vector<int> plan = m_board.PushDistances();
    std::vector<uint16_t> filled;
    for (const std::vector<uint16_t>& layer : m_layers)
    {
        std::vector<int> numbers;
        for (uint16_t goal : layer)
            numbers.push_back(static_cast<int>(std::find(goals.begin(), goals.end(), goal) - goals.begin()));
        const std::vector<int> past = m_board.PushDistancesPast(filled, numbers);
        for (int cell = 0; cell < m_board.Cells(); ++cell)
            for (size_t k = 0; k < numbers.size(); ++k)
            {
                int& distance = plan[cell * n + numbers[k]];
                const int kept = past[cell * numbers.size() + k];
                if (distance != DIST_INFINITE)
                    distance = kept == DIST_INFINITE ? distance + PLAN_DETOUR : kept;
            }
        filled.insert(filled.end(), layer.begin(), layer.end());
    }
    return plan;
}

void CStrongPacking::NextGoals(const std::vector<uint8_t>& boxAt, std::vector<uint16_t>& goals) const
{
    goals.clear();
    for (const std::vector<uint16_t>& layer : m_layers)
    {
        for (uint16_t goal : layer)
            if (!boxAt[goal])
                goals.push_back(goal);
        if (!goals.empty())
            return;
    }
}

int CStrongPacking::FilledInOrder(const std::vector<uint8_t>& boxAt) const
{
    int filled = 0;
    for (const std::vector<uint16_t>& layer : m_layers)
    {
        const int inLayer = static_cast<int>(
            std::count_if(layer.begin(), layer.end(), [&](uint16_t goal) { return boxAt[goal]; }));
        filled += inLayer;
        if (inLayer < static_cast<int>(layer.size()))
            break;
    }
    return filled;
}

// One box moved breadth first from the states (its cell, the man's cell) given, the boxes on
// others standing: by pushes, or by pulls when bPull. After the man's region of a state is
// flooded (m_reach holds m_nStamp there) comes flooded(cell); a move to a state not seen yet
// comes to moved(to, dir), which ends the search by returning true.
template <class Flooded, class Moved>
bool CStrongPacking::MoveOneBox(std::vector<std::pair<int, int>>& states, std::vector<uint8_t>& others,
                                bool bPull, Flooded flooded, Moved moved)
{
    std::vector<uint8_t> seen(m_board.Cells() * 4, 0);
    for (size_t head = 0; head < states.size(); ++head)
    {
        const auto [cell, from] = states[head];
        others[cell] = 1;
        m_board.Flood(from, others, m_reach, ++m_nStamp, m_queue);
        others[cell] = 0;
        flooded(cell);
        for (int dir = 0; dir < 4; ++dir)
        {
            const int step = m_board.Offset(dir);
            const int to = cell + step;
            // A push needs the man behind the box; a pull needs him on `to` with room to step
            // back.
            const int manTo = bPull ? to + step : cell;
            const bool bMoves = bPull ? m_reach[to] == m_nStamp && !m_board.IsWall(manTo) && !others[manTo]
                                      : m_reach[cell - step] == m_nStamp && !m_board.IsWall(to) && !others[to];
            if (!bMoves || seen[to * 4 + dir])
                continue;
            if (moved(to, dir))
                return true;
            seen[to * 4 + dir] = 1;
            states.emplace_back(to, manTo);
        }
    }
    return false;
}

void CStrongPacking::MarkReachable(const std::vector<uint8_t>& boxAt)
{
    std::fill(m_reachableSides.begin(), m_reachableSides.end(), 0);
    std::vector<uint8_t> others = boxAt;
    std::vector<std::pair<int, int>> states;
    for (uint16_t box : m_board.StartBoxes())
        if (!boxAt[box])
            states.emplace_back(box, m_board.StartMan());
    MoveOneBox(
        states, others, false,
        [this](int cell) {
            for (int dir = 0; dir < 4; ++dir)
                if (m_reach[cell + m_board.Offset(dir)] == m_nStamp)
                    m_reachableSides[cell] |= 1 << dir;
        },
        [](int, int) { return false; });
}

// Pulls the box on `box`, the other boxes standing, until it stands off the goals, the man
// walking round the box between pulls.
bool CStrongPacking::CanPullOut(int box, const std::vector<uint8_t>& boxAt, int man)
{
    std::vector<uint8_t> others = boxAt;
    others[box] = 0;
    std::vector<std::pair<int, int>> states{{box, man}};
    // Out only where a box can come to with the man on that side of it: a pocket that only
    // the man can enter is no way in.
    return MoveOneBox(states, others, true, [](int) {},
                      [this](int to, int dir) { return !m_board.IsGoal(to) && (m_reachableSides[to] >> dir & 1); });
}
