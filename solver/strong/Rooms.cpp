#include "strong/Rooms.h"

#include <cstddef>

namespace
{
// Every cell of one run of connected cells that pass test, from cell; seen marks them.
template <class Test>
std::vector<int> Component(const CStrongBoard& board, int cell, std::vector<uint8_t>& seen, Test test)
{
    std::vector<int> cells{cell};
    seen[cell] = 1;
    for (std::size_t head = 0; head < cells.size(); ++head)
        for (int dir = 0; dir < 4; ++dir)
        {
            const int next = cells[head] + board.Offset(dir);
            if (!seen[next] && !board.IsWall(next) && test(next))
            {
                seen[next] = 1;
                cells.push_back(next);
            }
        }
    return cells;
}
} // namespace

CStrongRooms::CStrongRooms(const CStrongBoard& board) : m_link(board.Cells(), -1)
{
    std::vector<uint8_t> narrow(board.Cells(), 0);
    for (uint16_t cell : board.Floor())
        for (int dir = 0; dir < 2; ++dir)
            narrow[cell] |= board.IsWall(cell + board.Offset(dir)) && board.IsWall(cell - board.Offset(dir));
    std::vector<int> room(board.Cells(), -1);
    std::vector<uint8_t> seen(board.Cells(), 0);
    int rooms = 0;
    for (uint16_t cell : board.Floor())
        if (!narrow[cell] && !seen[cell])
        {
            for (int member : Component(board, cell, seen, [&](int next) { return !narrow[next]; }))
                room[member] = rooms;
            ++rooms;
        }
    // A run of one-wide cells is a link only where it joins two rooms: a dead end or a loop
    // back into one room parts nothing.
    int links = 0;
    for (uint16_t cell : board.Floor())
        if (narrow[cell] && !seen[cell])
        {
            const std::vector<int> run = Component(board, cell, seen, [&](int next) { return narrow[next] != 0; });
            int first = -1;
            bool bJoins = false;
            for (int member : run)
                for (int dir = 0; dir < 4; ++dir)
                {
                    const int next = room[member + board.Offset(dir)];
                    if (next < 0)
                        continue;
                    bJoins |= first >= 0 && next != first;
                    first = first < 0 ? next : first;
                }
            if (!bJoins)
                continue;
            for (int member : run)
                m_link[member] = links;
            ++links;
        }
    m_counted.assign(links, 0);
}

int CStrongRooms::BlockedLinks(const std::vector<uint16_t>& boxes)
{
    ++m_nStamp;
    int blocked = 0;
    for (uint16_t box : boxes)
    {
        const int link = m_link[box];
        if (link >= 0 && m_counted[link] != m_nStamp)
        {
            m_counted[link] = m_nStamp;
            ++blocked;
        }
    }
    return blocked;
}
