#include "PushSearchTable.h"

#include <algorithm>

#include "exact/Grid.h"
#include "exact/PathSearch.h"

std::vector<int> PushDistancesByPushSearch(const CGrid& grid)
{
    CPathSearch paths(grid);
    const int n = grid.BoxCount();
    std::vector<int> table(size_t(grid.CellCount()) * n, DIST_INFINITE);
    for (int x = 0; x < grid.CellCount(); ++x)
    {
        if (grid.Cells()[x] == CELL_WALL)
            continue;
        for (int g = 0; g < n; ++g)
        {
            const int nGoal = grid.Goals()[g];
            int& nBest = table[size_t(x) * n + g];
            for (int d = 0; d < 4; ++d)
            {
                // The man has to start on the neighbour, so a wall or box there rules that side
                // out; with no free side the entry stays DIST_INFINITE.
                if (grid.Cells()[x + grid.DirOffset(d)] & (CELL_WALL | CELL_BOX))
                    continue;
                nBest = std::min(nBest, paths.PushSearch(grid.Row(x) + DIR_STEP[d][0], grid.Col(x) + DIR_STEP[d][1],
                                                         grid.Row(x), grid.Col(x), grid.Row(nGoal), grid.Col(nGoal)));
            }
        }
    }
    return table;
}
