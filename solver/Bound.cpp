// Lower bound of a position: the least total of single-box push distances over all ways of
// giving each box a goal of its own.

#include "Solver.h"

#include <cstring>

#include "Assignment.h"

namespace
{
void FillCost(CSolver& solver, const CSearchNode* node)
{
    const int n = solver.m_nBoxes;
    for (int r = 0; r < n; ++r)
    {
        const int* pRow = solver.m_pPushDist + (node->m_ppBoxes[r] - solver.m_pCells) * n;
        std::memcpy(solver.m_pCost + r * n, pRow, n * sizeof(int));
    }
}
} // namespace

void CSolver::ComputeBound(CSearchNode* node)
{
    ComputeBoundGreedy(node);
    node->m_h = node->m_f;
    node->m_f = node->m_g + node->m_h;
}

void CSolver::ComputeBoundGreedy(CSearchNode* node)
{
    FillCost(*this, node);
    node->m_f = m_pAssignment->Solve(m_pCost, BUCKET_COUNT, node->m_pAssign);
}

// The estimate after one push, starting from the parent's: returns it, given the parent's
// estimate, with the child's assignment written.
static int UpdateEstimate(CSolver& solver, CSearchNode* child, int nParentEstimate)
{
    const CSearchNode* parent = child->m_pParent;
    const int n = solver.m_nBoxes;
    const int b = child->m_nMovedBox;
    const int k = parent->m_pAssign[b];
    const int nOld = solver.m_pPushDist[(parent->m_ppBoxes[b] - solver.m_pCells) * n + k];
    const int nNew = solver.m_pPushDist[(child->m_ppBoxes[b] - solver.m_pCells) * n + k];

    // The moved box came closer to its goal: one push less, however many it saved.
    if (nNew < nOld)
    {
        std::memcpy(child->m_pAssign, parent->m_pAssign, n);
        return nParentEstimate - 1;
    }
    FillCost(solver, child);
    // The seed is the total of the parent's assignment at the child's cells; when nothing
    // beats it, the parent's assignment stands.
    const bool bSeeded = nNew != DIST_INFINITE;
    const int nSeed = bSeeded ? nParentEstimate - nOld + nNew : BUCKET_COUNT;
    const int nEstimate = solver.m_pAssignment->Solve(solver.m_pCost, nSeed, child->m_pAssign);
    if (bSeeded && nEstimate == nSeed)
        std::memcpy(child->m_pAssign, parent->m_pAssign, n);
    return nEstimate;
}

void CSolver::UpdateBound(CSearchNode* child)
{
    child->m_h = UpdateEstimate(*this, child, child->m_pParent->m_h);
    child->m_f = child->m_g + child->m_h;
}

void CSolver::UpdateBoundGreedy(CSearchNode* child)
{
    child->m_f = UpdateEstimate(*this, child, child->m_pParent->m_f);
}
