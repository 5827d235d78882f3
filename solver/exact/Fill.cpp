#include "exact/Fill.h"

#include "Cells.h"

namespace
{
// Depth-first: right, left and down recurse; up continues in the same invocation.
void FillFrom(uint8_t* p, int cols)
{
    for (;;)
    {
        if (!(p[1] & CELL_WALL))
        {
            p[1] = CELL_MARK;
            FillFrom(p + 1, cols);
        }
        if (!(p[-1] & CELL_WALL))
        {
            p[-1] = CELL_MARK;
            FillFrom(p - 1, cols);
        }
        if (!(p[cols] & CELL_WALL))
        {
            p[cols] = CELL_MARK;
            FillFrom(p + cols, cols);
        }
        if (p[-cols] & CELL_WALL)
            return;
        p -= cols;
        *p = CELL_MARK;
    }
}
} // namespace

void FloodFill(uint8_t* grid, int cols, int start)
{
    grid[start] = CELL_MARK;
    FillFrom(grid + start, cols);
}

CManDistances::CManDistances(int cells) : m_dist(cells), m_queue(cells)
{
}

void CManDistances::Fill(uint8_t* grid, const int* dirOffset, int start)
{
    m_queue[0] = uint16_t(start);
    m_dist[start] = 0;
    grid[start] = CELL_MARK;
    int nTail = 1;
    for (int nHead = 0; nHead != nTail; ++nHead)
    {
        const int cell = m_queue[nHead];
        for (int d = 0; d < 4; ++d)
        {
            const int next = cell + dirOffset[d];
            if (grid[next] & CELL_WALL)
                continue; // walls, boxes held as walls, and cells already reached
            if (grid[next] == CELL_BOX)
                continue;
            grid[next] = CELL_MARK;
            m_dist[next] = m_dist[cell] + 1;
            m_queue[nTail++] = uint16_t(next);
        }
    }
}
