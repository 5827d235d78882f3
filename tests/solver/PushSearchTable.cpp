#include "PushSearchTable.h"

#include <algorithm>

#include "Solver.h"

std::vector<int> PushDistancesByPushSearch(CSolver& solver)
{
    const int n = solver.m_nBoxes;
    const int nCols = solver.m_nCols;
    std::vector<int> table(size_t(solver.m_nCells) * n, DIST_INFINITE);
    for (int x = 0; x < solver.m_nCells; ++x)
    {
        if (solver.m_pCells[x] == CELL_WALL)
            continue;
        for (int g = 0; g < n; ++g)
        {
            const int nGoal = int(solver.m_ppGoals[g] - solver.m_pCells);
            int& nBest = table[size_t(x) * n + g];
            for (int d = 0; d < 4; ++d)
            {
                if (solver.m_pCells[x + solver.m_dirOffset[d]] & (CELL_WALL | CELL_BOX))
                    continue;
                nBest = std::min(nBest, solver.PushSearch(x / nCols + solver.m_dirStep[d][0],
                                                          x % nCols + solver.m_dirStep[d][1], x / nCols,
                                                          x % nCols, nGoal / nCols, nGoal % nCols));
            }
        }
    }
    return table;
}
