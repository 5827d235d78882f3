#include "optimizer/Line.h"

#include <algorithm>

void CWalkDistances::Fill(int man, const std::vector<uint8_t>& boxAt)
{
    std::fill(m_dist.begin(), m_dist.end(), -1);
    m_dist[man] = 0;
    m_queue.assign(1, static_cast<uint16_t>(man));
    for (size_t head = 0; head < m_queue.size(); ++head)
    {
        const int cell = m_queue[head];
        for (uint16_t next : m_board.FloorNeighbours(cell))
            if (m_dist[next] < 0 && !boxAt[next])
            {
                m_dist[next] = m_dist[cell] + 1;
                m_queue.push_back(next);
            }
    }
}

ELineCheck ReadPushes(const CStrongBoard& board, const CStep* first, std::vector<CSinglePush>& pushes,
                      int& badStep)
{
    std::vector<uint8_t> boxAt(board.Cells(), 0);
    for (uint16_t cell : board.StartBoxes())
        boxAt[cell] = 1;
    pushes.clear();
    badStep = 0;
    int man = board.StartMan();
    for (const CStep* step = first; step; step = step->m_pNext, ++badStep)
    {
        int dir = 0;
        while (dir < 4 && board.Offset(dir) != step->m_dy * board.Cols() + step->m_dx)
            ++dir;
        if (dir == 4)
            return ELineCheck::IllegalStep;
        const int next = man + board.Offset(dir);
        if (board.IsWall(next) || (boxAt[next] != 0) != (step->m_push == 1))
            return ELineCheck::IllegalStep;
        if (boxAt[next])
        {
            const int to = next + board.Offset(dir);
            if (board.IsWall(to) || boxAt[to])
                return ELineCheck::IllegalStep;
            boxAt[next] = 0;
            boxAt[to] = 1;
            pushes.push_back({static_cast<uint16_t>(next), static_cast<uint8_t>(dir)});
        }
        man = next;
    }
    badStep = -1;
    for (uint16_t goal : board.Goals())
        if (!boxAt[goal])
            return ELineCheck::Unsolved;
    return ELineCheck::Solves;
}

void MoveBox(uint16_t* boxes, int count, int from, int to)
{
    int slot = int(std::find(boxes, boxes + count, from) - boxes);
    while (slot > 0 && boxes[slot - 1] > to)
    {
        boxes[slot] = boxes[slot - 1];
        --slot;
    }
    while (slot + 1 < count && boxes[slot + 1] < to)
    {
        boxes[slot] = boxes[slot + 1];
        ++slot;
    }
    boxes[slot] = static_cast<uint16_t>(to);
}

CPushLine::CPushLine(const CStrongBoard& board, std::vector<CSinglePush> pushes)
    : m_pushes(std::move(pushes)), m_nBoxes(int(board.StartBoxes().size()))
{
    std::vector<uint8_t> boxAt(board.Cells(), 0);
    for (uint16_t cell : board.StartBoxes())
        boxAt[cell] = 1;
    std::vector<uint16_t> boxes = board.StartBoxes();
    CWalkDistances walk(board);
    int man = board.StartMan();
    m_boxes.reserve((m_pushes.size() + 1) * m_nBoxes);
    m_boxes.insert(m_boxes.end(), boxes.begin(), boxes.end());
    m_man.push_back(static_cast<uint16_t>(man));
    m_movesBefore.push_back(0);
    for (const CSinglePush& push : m_pushes)
    {
        const int step = board.Offset(push.m_nDir);
        walk.Fill(man, boxAt);
        m_movesBefore.push_back(m_movesBefore.back() + walk.At(push.m_nFrom - step) + 1);
        boxAt[push.m_nFrom] = 0;
        boxAt[push.m_nFrom + step] = 1;
        MoveBox(boxes.data(), m_nBoxes, push.m_nFrom, push.m_nFrom + step);
        m_boxes.insert(m_boxes.end(), boxes.begin(), boxes.end());
        man = push.m_nFrom;
        m_man.push_back(static_cast<uint16_t>(man));
    }
}
