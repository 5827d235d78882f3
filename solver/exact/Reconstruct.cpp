#include "exact/Reconstruct.h"

namespace
{
void Prepend(CStepChain& chain, int dy, int dx, uint8_t push)
{
    CStep* step = new CStep{int8_t(dy), int8_t(dx), push, chain.Release()};
    chain.Reset(step);
}
} // namespace

// Built back to front: each push, then the walk before it, goes to the front of the chain.
CStepChain ReconstructSolution(CGrid& grid, CPathSearch& paths, const CPushLine& line)
{
    CStepChain chain;
    const int n = line.m_nBoxes;
    const uint8_t* cells = grid.Cells();
    int nMan = line.m_nGoalMan; // where the man stands after the push into the later position
    for (int x = line.Positions() - 1; x > 0; --x)
    {
        const int p = x - 1;
        // Only the pushed box's cells before and after the push keep the bit.
        grid.FlipBoxes(line.Boxes(x), n);
        grid.FlipBoxes(line.Boxes(p), n);
        int d = 0;
        while (d < 4 && !(cells[nMan + grid.DirOffset(d)] & CELL_BOX))
            ++d;
        grid.FlipBoxes(line.Boxes(x), n);
        grid.FlipBoxes(line.Boxes(p), n);
        if (d == 4)
            return {};
        Prepend(chain, DIR_STEP[d][0], DIR_STEP[d][1], 1);
        const int nPushFrom = nMan - grid.DirOffset(d);

        // The man's cell in p: the cell that the box pushed into p has just left.
        grid.FlipBoxes(line.Boxes(p), n);
        int nFrom = line.m_nStartMan;
        if (p > 0)
        {
            const uint16_t* before = line.Boxes(p - 1);
            int i = 0;
            while (cells[before[i]] & CELL_BOX)
                ++i;
            nFrom = before[i];
        }
        const int nMoves = paths.WalkSearch(grid.Row(nFrom), grid.Col(nFrom), grid.Row(nPushFrom),
                                            grid.Col(nPushFrom));
        grid.FlipBoxes(line.Boxes(p), n);
        if (nMoves == DIST_INFINITE)
            return {};
        for (const CPathNode* w = paths.WalkGoal(); w->m_pParent != nullptr; w = w->m_pParent)
            Prepend(chain, w->m_row - w->m_pParent->m_row, w->m_col - w->m_pParent->m_col, 0);
        nMan = nFrom;
    }
    return chain;
}
