// One breadth-first search per goal, backwards from the goal by pulls, or per source, forwards
// by pushes. A state is a box cell and the side of it the man stands on; sides the man can walk
// between with the box in place are one state, because a push never depends on where in his
// region the man stands.

#include "PushDistances.h"

#include <algorithm>
#include <vector>

#include "Cells.h"

namespace
{
constexpr int STOP_POLL_STATES = 4096;

bool IsOpen(const uint8_t* cells, int x)
{
    return !(cells[x] & CELL_WALL);
}

// For every open cell and side: the first side of that cell in the man's region when a box
// stands on the cell, or -1 for a wall side. Two sides with the same entry are one region.
std::vector<int8_t> SideRegions(const uint8_t* cells, int nCells, const int* offset)
{
    std::vector<int8_t> region(size_t(nCells) * 4, -1);
    std::vector<int> stamp(nCells, -1);
    std::vector<int> stack;
    for (int b = 0; b < nCells; ++b)
    {
        if (!IsOpen(cells, b))
            continue;
        int8_t* pSide = &region[size_t(b) * 4];
        for (int s = 0; s < 4; ++s)
        {
            const int start = b + offset[s];
            if (!IsOpen(cells, start) || pSide[s] != -1)
                continue;
            // Flood the man's region from this side with the box cell blocked; stamps are
            // unique per fill, so nothing needs clearing.
            const int nStamp = b * 4 + s;
            stamp[start] = nStamp;
            stack.assign(1, start);
            while (!stack.empty())
            {
                const int x = stack.back();
                stack.pop_back();
                for (int d = 0; d < 4; ++d)
                {
                    const int y = x + offset[d];
                    if (y != b && IsOpen(cells, y) && stamp[y] != nStamp)
                    {
                        stamp[y] = nStamp;
                        stack.push_back(y);
                    }
                }
            }
            for (int t = s; t < 4; ++t)
                if (IsOpen(cells, b + offset[t]) && stamp[b + offset[t]] == nStamp)
                    pSide[t] = int8_t(s);
        }
    }
    return region;
}

// One breadth-first search per end: by pulls back from a goal (bFromSource false), or by pushes
// on from a box's first cell (true).
bool FillDistances(const uint8_t* cells, int rows, int cols, const int* ends, int nEnds, int* table,
                   const std::function<bool()>& shouldStop, bool bFromSource)
{
    const int nCells = rows * cols;
    const int offset[4] = {-cols, 1, cols, -1};
    std::fill(table, table + size_t(nCells) * nEnds, DIST_INFINITE);
    const std::vector<int8_t> region = SideRegions(cells, nCells, offset);
    std::vector<int> dist(size_t(nCells) * 4);
    std::vector<int> queue(size_t(nCells) * 4);
    // Asked before each end, so that a request made before the start is heard at once,
    // and every few thousand states within an end.
    auto stopped = [&] {
        if (!shouldStop || !shouldStop())
            return false;
        std::fill(table, table + size_t(nCells) * nEnds, DIST_INFINITE);
        return true;
    };
    int nPolled = 0;

    for (int g = 0; g < nEnds; ++g)
    {
        if (stopped())
            return false;
        std::fill(dist.begin(), dist.end(), DIST_INFINITE);
        int nTail = 0;
        // Gives distance D to the man's whole region on side s of box cell b.
        auto reach = [&](int b, int s, int D) {
            const int8_t* pSide = &region[size_t(b) * 4];
            if (dist[b * 4 + s] != DIST_INFINITE)
                return;
            for (int t = 0; t < 4; ++t)
                if (pSide[t] == pSide[s])
                {
                    dist[b * 4 + t] = D;
                    queue[nTail++] = b * 4 + t;
                }
        };
        const int end = ends[g];
        for (int s = 0; s < 4; ++s)
            if (IsOpen(cells, end + offset[s]))
                reach(end, s, 0);

        for (int nHead = 0; nHead != nTail; ++nHead)
        {
            if (++nPolled == STOP_POLL_STATES)
            {
                nPolled = 0;
                if (stopped())
                    return false;
            }
            const int b = queue[nHead] / 4;
            const int s = queue[nHead] % 4;
            if (bFromSource)
            {
                // The man on side s pushes the box away from him and steps onto b, which is
                // on the same side of the box's new cell.
                const int to = b - offset[s];
                if (IsOpen(cells, to))
                    reach(to, s, dist[queue[nHead]] + 1);
            }
            else
            {
                // The box came to b from the man's side s: before the push it stood on that
                // side cell, with the man one further out in the same direction.
                const int from = b + offset[s];
                if (IsOpen(cells, from + offset[s]))
                    reach(from, s, dist[queue[nHead]] + 1);
            }
        }

        for (int x = 0; x < nCells; ++x)
        {
            int nBest = DIST_INFINITE;
            for (int s = 0; s < 4; ++s)
                nBest = std::min(nBest, dist[x * 4 + s]);
            table[size_t(x) * nEnds + g] = nBest;
        }
    }
    return true;
}
} // namespace

bool FillPushDistances(const uint8_t* cells, int rows, int cols, const int* goalCells, int nGoals,
                       int* table, const std::function<bool()>& shouldStop)
{
    return FillDistances(cells, rows, cols, goalCells, nGoals, table, shouldStop, false);
}

void FillPushDistancesFrom(const uint8_t* cells, int rows, int cols, const int* sourceCells, int nSources,
                           int* table)
{
    FillDistances(cells, rows, cols, sourceCells, nSources, table, {}, true);
}
