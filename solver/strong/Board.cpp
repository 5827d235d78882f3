#include "strong/Board.h"

#include <algorithm>
#include <numeric>

#include "Cells.h"
#include "PushDistances.h"

CStrongBoard::CStrongBoard(const uint8_t* board, int rows, int cols)
    : m_codes(board, board + rows * cols), m_nRows(rows), m_nCols(cols), m_nCells(rows * cols),
      m_offset{-cols, 1, cols, -1}, m_wall(m_nCells), m_goal(m_nCells), m_dead(m_nCells, 1)
{
    int nMen = 0;
    for (int cell = 0; cell < m_nCells; ++cell)
    {
        const uint8_t code = board[cell];
        m_wall[cell] = (code & CELL_WALL) != 0;
        m_goal[cell] = (code & CELL_GOAL) != 0;
        if (!m_wall[cell])
            m_floor.push_back(static_cast<uint16_t>(cell));
        if (m_goal[cell])
            m_goals.push_back(static_cast<uint16_t>(cell));
        if (code & CELL_BOX)
            m_startBoxes.push_back(static_cast<uint16_t>(cell));
        if (code & CELL_MAN)
        {
            m_nStartMan = cell;
            ++nMen;
        }
    }
    m_floorNeighbours.resize(4 * m_nCells);
    m_floorNeighbourCount.resize(m_nCells);
    for (uint16_t cell : m_floor)
        for (int step : m_offset)
            if (!m_wall[cell + step])
                m_floorNeighbours[cell * 4 + m_floorNeighbourCount[cell]++] = static_cast<uint16_t>(cell + step);
    m_bWellFormed = nMen == 1 && !m_goals.empty() && m_goals.size() == m_startBoxes.size();
    if (!m_bWellFormed)
        return;
    std::vector<int> everyGoal(m_goals.size());
    std::iota(everyGoal.begin(), everyGoal.end(), 0);
    m_dist = PushDistancesPast({}, everyGoal);
    for (int cell = 0; cell < m_nCells; ++cell)
        for (size_t goal = 0; goal < m_goals.size() && m_dead[cell]; ++goal)
            m_dead[cell] = PushDistance(static_cast<int>(goal), cell) == DIST_INFINITE;
    m_bGoalsSplitFloor = CountPartsBesideGoals() >= 2;
}

int CStrongBoard::CountPartsBesideGoals() const
{
    // The floor the man can reach at all, past any box.
    std::vector<uint64_t> reach(m_nCells, 0), part(m_nCells, 0);
    std::vector<int> queue;
    const std::vector<uint8_t> noBoxes(m_nCells, 0);
    Flood(m_nStartMan, noBoxes, reach, 1, queue);
    std::vector<uint8_t> box(m_nCells, 0);
    for (uint16_t cell : m_startBoxes)
        box[cell] = 1;
    int parts = 0;
    uint64_t stamp = 0;
    for (uint16_t cell : m_floor)
    {
        // The goals stand in the flood's way as boxes would.
        if (reach[cell] != 1 || m_goal[cell] || part[cell])
            continue;
        Flood(cell, m_goal, part, ++stamp, queue);
        const bool bHolds = std::any_of(queue.begin(), queue.end(),
                                        [&](int at) { return box[at] || at == m_nStartMan; });
        const bool bRoom = std::any_of(queue.begin(), queue.end(), [&](int at) { return !box[at]; });
        parts += bHolds && bRoom;
    }
    return parts;
}

int CStrongBoard::Flood(int cell, const std::vector<uint8_t>& boxAt, std::vector<uint64_t>& mark,
                        uint64_t stamp, std::vector<int>& queue) const
{
    int smallest = cell;
    queue.assign(1, cell);
    mark[cell] = stamp;
    for (size_t head = 0; head < queue.size(); ++head)
        for (const int next : FloorNeighbours(queue[head]))
            if (mark[next] != stamp && !boxAt[next])
            {
                mark[next] = stamp;
                smallest = std::min(smallest, next);
                queue.push_back(next);
            }
    return smallest;
}

std::vector<int> CStrongBoard::PushDistancesPast(const std::vector<uint16_t>& blocked,
                                                 const std::vector<int>& goals) const
{
    std::vector<uint8_t> codes = m_codes;
    for (uint16_t cell : blocked)
        codes[cell] = CELL_WALL;
    std::vector<int> goalCells;
    for (int goal : goals)
        goalCells.push_back(m_goals[goal]);
    std::vector<int> table(goals.size() * m_nCells);
    FillPushDistances(codes.data(), m_nRows, m_nCols, goalCells.data(), static_cast<int>(goalCells.size()),
                      table.data(), nullptr);
    return table;
}

std::vector<int> CStrongBoard::PullDistancesToStart() const
{
    const std::vector<int> starts(m_startBoxes.begin(), m_startBoxes.end());
    std::vector<int> table(starts.size() * m_nCells);
    FillPushDistancesFrom(m_codes.data(), m_nRows, m_nCols, starts.data(), static_cast<int>(starts.size()),
                          table.data());
    return table;
}
