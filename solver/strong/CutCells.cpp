#include "strong/CutCells.h"

#include <algorithm>

CStrongCutCells::CStrongCutCells(const CStrongBoard& board)
    : m_board(board), m_disc(board.Cells()), m_last(board.Cells()), m_low(board.Cells()),
      m_parent(board.Cells()), m_area(board.Cells()), m_smallest(board.Cells())
{
}

void CStrongCutCells::Analyse(const std::vector<uint8_t>& boxAt, int man, std::vector<uint64_t>& marks,
                              uint64_t stamp)
{
    std::fill(m_disc.begin(), m_disc.end(), 0);
    m_nAreas = 0;
    m_areaRoot.clear();
    int time = Explore(boxAt, man, 0, &marks, stamp);
    for (uint16_t root : m_board.Floor())
        if (!m_disc[root] && !boxAt[root])
            time = Explore(boxAt, root, time, nullptr, 0);
}

int CStrongCutCells::Explore(const std::vector<uint8_t>& boxAt, int root, int time, std::vector<uint64_t>* marks,
                             uint64_t stamp)
{
    const int area = m_nAreas++;
    m_areaRoot.push_back(root);
    if (marks)
        (*marks)[root] = stamp;
    m_disc[root] = m_low[root] = ++time;
    m_parent[root] = -1;
    m_area[root] = area;
    m_smallest[root] = root;
    m_stack.assign(1, {root, 0});
    while (!m_stack.empty())
    {
        auto& [cell, next] = m_stack.back();
        const std::span<const uint16_t> neighbours = m_board.FloorNeighbours(cell);
        // Past the neighbours already seen, to the first new one, which is descended into.
        int child = -1;
        while (next < static_cast<int>(neighbours.size()) && child < 0)
        {
            const int neighbour = neighbours[next++];
            if (boxAt[neighbour])
                continue;
            if (!m_disc[neighbour])
                child = neighbour;
            else if (neighbour != m_parent[cell])
                m_low[cell] = std::min(m_low[cell], m_disc[neighbour]);
        }
        if (child >= 0)
        {
            if (marks)
                (*marks)[child] = stamp;
            m_disc[child] = m_low[child] = ++time;
            m_parent[child] = cell;
            m_area[child] = area;
            m_smallest[child] = child;
            m_stack.emplace_back(child, 0);
            continue;
        }
        const int done = cell;
        m_last[done] = time;
        m_stack.pop_back();
        if (const int parent = m_parent[done]; parent >= 0)
        {
            m_low[parent] = std::min(m_low[parent], m_low[done]);
            m_smallest[parent] = std::min(m_smallest[parent], m_smallest[done]);
        }
    }
    return time;
}

int CStrongCutCells::Part(int blocked, int cell) const
{
    // Another connected area keeps its own label, past the five below.
    if (m_area[cell] != m_area[blocked])
        return 5 + m_area[cell];
    // Outside blocked's subtree: with its ancestors, part 0.
    if (m_disc[cell] < m_disc[blocked] || m_disc[cell] > m_last[blocked])
        return 0;
    // In the subtree of one child: its own part, unless that subtree reaches above blocked.
    for (int dir = 0; dir < 4; ++dir)
    {
        const int child = blocked + m_board.Offset(dir);
        if (IsFree(child) && m_parent[child] == blocked && m_disc[child] <= m_disc[cell] &&
            m_disc[cell] <= m_last[child])
            return m_low[child] < m_disc[blocked] ? 0 : 1 + dir;
    }
    return 0; // not reached: every cell of the subtree lies under a child
}

int CStrongCutCells::SmallestCell(int blocked, int cell) const
{
    // Part 0 holds the root of the area, unless blocked is the root and there is no part 0;
    // a child's own part is its subtree.
    const int label = Part(blocked, cell);
    if (label == 0 || m_area[cell] != m_area[blocked])
        return m_areaRoot[m_area[cell]];
    return m_smallest[blocked + m_board.Offset(label - 1)];
}

int CStrongCutCells::PartsAfterMove(int from, int to) const
{
    // Blocking `to` turns its part into as many as its free neighbours have labels (none
    // when it stood alone); freeing `from` turns the parts its free neighbours lie in into one.
    int labels[4];
    const auto countLabels = [&](int cell) {
        int count = 0;
        for (int dir = 0; dir < 4; ++dir)
        {
            const int next = cell + m_board.Offset(dir);
            if (next == to || !IsFree(next))
                continue;
            const int label = Part(to, next);
            if (std::find(labels, labels + count, label) == labels + count)
                labels[count++] = label;
        }
        return count;
    };
    return m_nAreas + countLabels(to) - countLabels(from);
}
