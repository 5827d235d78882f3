// Lower bound of a position: the least total of single-box push distances over all ways of
// giving each box a goal of its own, by depth-first branch and bound.

#include "Solver.h"

#include <cstring>

namespace
{
void FillCost(const CSolver& solver, const CSearchNode* node)
{
    const int n = solver.m_nBoxes;
    for (int r = 0; r < n; ++r)
    {
        const int* pRow = solver.m_pPushDist + (node->m_ppBoxes[r] - solver.m_pCells) * n;
        std::memcpy(solver.m_pCost + r * n, pRow, n * sizeof(int));
    }
}
} // namespace

// Each level writes its goal after the deeper levels, so m_pAssign ends up holding the last
// strict improvement, which is the best assignment.
uint8_t CSolver::SearchAssignment(int depth, int partial)
{
    const int n = m_nBoxes;
    if (depth == n)
    {
        if (partial < m_nBestBound)
        {
            m_nBestBound = partial;
            return 1;
        }
        return 0;
    }
    uint8_t result = 0;
    const int* pCost = m_pCost + depth * n;
    for (int k = 0; k < n; ++k)
    {
        if (m_pGoalUsed[k])
            continue;
        const int sum = partial + pCost[k];
        if (sum >= m_nBestBound)
            continue;
        m_pGoalUsed[k] = 1;
        if (SearchAssignment(depth + 1, sum))
        {
            m_pCurrent->m_pAssign[depth] = int8_t(k);
            result = 1;
        }
        m_pGoalUsed[k] = 0;
    }
    return result;
}

void CSolver::ComputeBound(CSearchNode* node)
{
    ComputeBoundGreedy(node);
    node->m_h = node->m_f;
    node->m_f = node->m_g + node->m_h;
}

void CSolver::ComputeBoundGreedy(CSearchNode* node)
{
    FillCost(*this, node);
    std::memset(m_pGoalUsed, 0, m_nBoxes * sizeof(int));
    m_nBestBound = BUCKET_COUNT;
    m_pCurrent = node;
    SearchAssignment(0, 0);
    node->m_f = m_nBestBound;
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
    const bool bSeeded = nNew != DIST_INFINITE;
    const int nSeed = bSeeded ? nParentEstimate - nOld + nNew : BUCKET_COUNT;
    solver.m_nBestBound = nSeed;
    solver.m_pCurrent = child;
    solver.SearchAssignment(0, 0);
    if (bSeeded && solver.m_nBestBound == nSeed)
        std::memcpy(child->m_pAssign, parent->m_pAssign, n);
    return solver.m_nBestBound;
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
