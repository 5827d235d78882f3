// Turns the chain of search nodes from the goal back to the start into the man's steps:
// for every push, the walk to the pushing cell and the push itself.

#include "Solver.h"

namespace
{
void FlipBoxes(const CSolver& solver, const CSearchNode* node)
{
    for (int i = 0; i < solver.m_nBoxes; ++i)
        *node->m_ppBoxes[i] ^= CELL_BOX;
}

void FreeSteps(CStep* step)
{
    while (step != nullptr)
    {
        CStep* pNext = step->m_pNext;
        delete step;
        step = pNext;
    }
}

void Prepend(CStep* sentinel, int dy, int dx, uint8_t push)
{
    CStep* step = new CStep;
    step->m_dy = int8_t(dy);
    step->m_dx = int8_t(dx);
    step->m_push = push;
    step->m_pNext = sentinel->m_pNext;
    sentinel->m_pNext = step;
}
} // namespace

// Frees the chain built so far: a step of the tree that cannot be replayed.
CStep* CSolver::AbandonSolution()
{
    FreeSteps(m_pSolution->m_pNext);
    m_pSolution->m_pNext = nullptr;
    return nullptr;
}

// Built back to front: each push, then the walk before it, goes to the front of the chain.
CStep* CSolver::ReconstructSolution(CSearchNode* goal)
{
    AbandonSolution(); // steps of an earlier call

    const CSearchNode* x = goal;
    uint8_t* pMan = x->m_pMan; // where the man stands after the push into x
    for (const CSearchNode* p = x->m_pParent; p != nullptr; x = p, p = p->m_pParent)
    {
        // Only the pushed box's cells before and after the push keep the bit.
        FlipBoxes(*this, x);
        FlipBoxes(*this, p);
        int d = 0;
        while (d < 4 && !(pMan[m_dirOffset[d]] & CELL_BOX))
            ++d;
        FlipBoxes(*this, x);
        FlipBoxes(*this, p);
        if (d == 4)
            return AbandonSolution();
        Prepend(m_pSolution, m_dirStep[d][0], m_dirStep[d][1], 1);
        const uint8_t* pPushFrom = pMan - m_dirOffset[d];

        // The man's cell in p: the cell that the box pushed into p has just left.
        FlipBoxes(*this, p);
        uint8_t* pFrom = p->m_pMan;
        if (const CSearchNode* pp = p->m_pParent)
        {
            int i = 0;
            while (*pp->m_ppBoxes[i] & CELL_BOX)
                ++i;
            pFrom = pp->m_ppBoxes[i];
        }
        const int nFrom = int(pFrom - m_pCells);
        const int nTo = int(pPushFrom - m_pCells);
        const int nMoves = WalkSearch(nFrom / m_nCols, nFrom % m_nCols, nTo / m_nCols, nTo % m_nCols);
        FlipBoxes(*this, p);
        if (nMoves == DIST_INFINITE)
            return AbandonSolution();
        for (const CPathNode* n = m_pWalkGoal; n->m_pParent != nullptr; n = n->m_pParent)
            Prepend(m_pSolution, n->m_row - n->m_pParent->m_row, n->m_col - n->m_pParent->m_col, 0);
        pMan = pFrom;
    }
    return m_pSolution->m_pNext;
}
