#include "StrongBoard.h"

#include <algorithm>

#include "Cells.h"

CStrongBoard::CStrongBoard(const uint8_t* board, int rows, int cols)
    : m_nCols(cols), m_nCells(rows * cols), m_offset{-cols, 1, cols, -1},
      m_wall(m_nCells), m_goal(m_nCells), m_dead(m_nCells, 1)
{
    int nMen = 0;
    for (int cell = 0; cell < m_nCells; ++cell)
    {
        const uint8_t code = board[cell];
        m_wall[cell] = (code & CELL_WALL) != 0;
        m_goal[cell] = (code & CELL_GOAL) != 0;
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
    m_bWellFormed = nMen == 1 && !m_goals.empty() && m_goals.size() == m_startBoxes.size();
    if (!m_bWellFormed)
        return;
    LabelSides();
    m_dist.assign(m_goals.size() * m_nCells, STRONG_FAR);
    for (size_t goal = 0; goal < m_goals.size(); ++goal)
        FillPushDistances(static_cast<int>(goal));
    for (int cell = 0; cell < m_nCells; ++cell)
        for (size_t goal = 0; goal < m_goals.size() && m_dead[cell]; ++goal)
            m_dead[cell] = PushDistance(static_cast<int>(goal), cell) == STRONG_FAR;
}

// The smallest cell names the region, whichever of its cells the flood starts from. The stamp must
// be new to mark, or cells marked earlier would count as visited and block the flood.
int CStrongBoard::Flood(int cell, const std::vector<uint8_t>& boxAt, std::vector<uint64_t>& mark,
                        uint64_t stamp, std::vector<int>& queue) const
{
    int smallest = cell;
    queue.assign(1, cell);
    mark[cell] = stamp;
    for (size_t head = 0; head < queue.size(); ++head)
        for (int step : m_offset)
        {
            const int next = queue[head] + step;
            if (mark[next] != stamp && !m_wall[next] && !boxAt[next])
            {
                mark[next] = stamp;
                smallest = std::min(smallest, next);
                queue.push_back(next);
            }
        }
    return smallest;
}

void CStrongBoard::LabelSides()
{
    m_side.assign(m_nCells * 4, -1);
    // With a box on `cell`, flood the floor from each open side in turn; a side that an
    // earlier flood of the same cell reached takes that flood's label.
    std::vector<int> floodOf(m_nCells, -1);   // the blocked cell of the last flood here
    std::vector<int8_t> label(m_nCells, -1);  // the side that flood started from
    std::vector<int> queue;
    queue.reserve(m_nCells);
    for (int cell = 0; cell < m_nCells; ++cell)
    {
        if (m_wall[cell])
            continue;
        for (int dir = 0; dir < 4; ++dir)
        {
            const int start = cell + m_offset[dir];
            if (m_wall[start])
                continue;
            if (floodOf[start] == cell)
            {
                m_side[cell * 4 + dir] = label[start];
                continue;
            }
            m_side[cell * 4 + dir] = static_cast<int8_t>(dir);
            queue.assign(1, start);
            floodOf[start] = cell;
            label[start] = static_cast<int8_t>(dir);
            for (size_t head = 0; head < queue.size(); ++head)
                for (int step : m_offset)
                {
                    const int next = queue[head] + step;
                    if (!m_wall[next] && next != cell && floodOf[next] != cell)
                    {
                        floodOf[next] = cell;
                        label[next] = static_cast<int8_t>(dir);
                        queue.push_back(next);
                    }
                }
        }
    }
}

void CStrongBoard::FillPushDistances(int goal)
{
    // Pulls from the goal outwards over (box cell, side label of the man) states: the first
    // time a state is reached is its fewest pushes to the goal.
    std::vector<uint16_t> seen(m_nCells * 4, STRONG_FAR);
    std::vector<int> queue; // state = cell * 4 + label
    const int target = m_goals[goal];
    for (int dir = 0; dir < 4; ++dir)
    {
        const int8_t side = m_side[target * 4 + dir];
        if (side >= 0 && seen[target * 4 + side] == STRONG_FAR)
        {
            seen[target * 4 + side] = 0;
            queue.push_back(target * 4 + side);
        }
    }
    uint16_t* dist = &m_dist[goal * m_nCells];
    for (size_t head = 0; head < queue.size(); ++head)
    {
        const int box = queue[head] / 4, side = queue[head] % 4;
        const uint16_t d = seen[queue[head]];
        dist[box] = std::min(dist[box], d);
        // The man stands on any side with this label and pulls the box towards himself.
        for (int dir = 0; dir < 4; ++dir)
        {
            if (m_side[box * 4 + dir] != side)
                continue;
            const int to = box + m_offset[dir], manTo = to + m_offset[dir];
            if (m_wall[manTo])
                continue;
            const int8_t toSide = m_side[to * 4 + dir];
            const int state = to * 4 + toSide;
            if (seen[state] == STRONG_FAR)
            {
                seen[state] = static_cast<uint16_t>(d + 1);
                queue.push_back(state);
            }
        }
    }
}
