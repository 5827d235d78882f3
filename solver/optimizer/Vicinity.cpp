#include "optimizer/Vicinity.h"

#include <algorithm>

CVicinity::CVicinity(const CStrongBoard& board)
    : m_board(board), m_keys(board.Cells()), m_freeze(board), m_boxAt(board.Cells(), 0)
{
}

void CVicinity::FindNearCells(int reach)
{
    if (reach == m_nReach)
        return;
    m_nReach = reach;
    m_near.assign(m_board.Cells(), {});
    std::vector<int> dist(m_board.Cells(), -1);
    std::vector<uint16_t> queue;
    for (uint16_t start : m_board.Floor())
    {
        queue.assign(1, start);
        dist[start] = 0;
        for (size_t head = 0; head < queue.size(); ++head)
        {
            const int cell = queue[head];
            if (cell != start && !m_board.IsDead(cell))
                m_near[start].push_back(static_cast<uint16_t>(cell));
            if (dist[cell] < reach)
                for (uint16_t next : m_board.FloorNeighbours(cell))
                    if (dist[next] < 0)
                    {
                        dist[next] = dist[cell] + 1;
                        queue.push_back(next);
                    }
        }
        for (uint16_t cell : queue)
            dist[cell] = -1;
    }
}

bool CVicinity::Build(const CPushLine& line, int from, int to, CVicinitySize size, size_t maxPositions,
                      CStopRule& stop)
{
    FindNearCells(size.m_nReach);
    const int nBoxes = int(m_board.StartBoxes().size());
    m_pSet = std::make_unique<CStrongStore>(nBoxes);
    m_nMaxPositions = maxPositions;
    m_pStop = &stop;
    // Where every box may go anywhere, one position spreads to all of them.
    const bool bEverywhere = size.m_nBoxes >= nBoxes && size.m_nReach >= m_board.Cells();
    for (int position = from; position <= (bEverywhere ? from : to); ++position)
    {
        m_boxes.assign(line.Boxes(position), line.Boxes(position) + nBoxes);
        for (uint16_t cell : m_boxes)
            m_boxAt[cell] = 1;
        bool bFull = true;
        for (int count = 0; count <= std::min(size.m_nBoxes, nBoxes) && bFull; ++count)
        {
            m_moved.clear();
            bFull = Pick(0, count);
        }
        for (uint16_t cell : m_boxes)
            m_boxAt[cell] = 0;
        if (!bFull)
            return false;
    }
    return true;
}

bool CVicinity::Pick(int first, int count)
{
    if (count == 0)
    {
        for (int index : m_moved)
            m_boxAt[m_boxes[index]] = 0;
        const bool bFull = Place(0);
        for (int index : m_moved)
            m_boxAt[m_boxes[index]] = 1;
        return bFull;
    }
    for (int index = first; index + count <= int(m_boxes.size()); ++index)
    {
        m_moved.push_back(index);
        const bool bFull = Pick(index + 1, count - 1);
        m_moved.pop_back();
        if (!bFull)
            return false;
    }
    return true;
}

bool CVicinity::Place(int placed)
{
    if (placed == int(m_moved.size()))
        return Add();
    const int index = m_moved[placed];
    const uint16_t home = m_boxes[index];
    for (uint16_t cell : m_near[home])
    {
        if (m_boxAt[cell])
            continue;
        m_boxAt[cell] = 1;
        m_boxes[index] = cell;
        const bool bFull = Place(placed + 1);
        m_boxAt[cell] = 0;
        m_boxes[index] = home;
        if (!bFull)
            return false;
    }
    return true;
}

bool CVicinity::Add()
{
    if ((++m_nTried & 0xFFF) == 0 && m_pStop->ShouldStop(0, m_pSet->Size(), m_pSet->Bytes()))
        return false;
    for (int index : m_moved)
        if (m_freeze.IsDeadlock(m_boxes[index], m_boxAt))
            return true;
    m_scratch = m_boxes;
    std::sort(m_scratch.begin(), m_scratch.end());
    uint64_t key = 0;
    for (uint16_t cell : m_scratch)
        key ^= m_keys.Box(cell);
    if (m_pSet->Find(key, m_scratch.data(), 0) >= 0)
        return true;
    if (m_pSet->Size() >= m_nMaxPositions)
        return false;
    m_pSet->Add(CStrongNode{key, 0, 0, 0, 0, 0, 0}, m_scratch.data());
    return true;
}
