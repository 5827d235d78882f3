// Lower bound of a position: the least total of single-box push distances over all ways of
// giving each box a goal of its own, by depth-first branch and bound.

#include "Solver.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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

// Prices u (boxes) and v (goals) with u[r] + v[k] <= cost[r][k] everywhere and equality on
// an optimal assignment (the Hungarian method, shortest augmenting paths). Any completion
// of the boxes from depth d onto the free goals then costs at least the sum of their u and
// the free goals' v: a bound that meets the optimum at depth 0.
void FillPrices(CSolver& solver)
{
    const int n = solver.m_nBoxes;
    int64_t* u = solver.m_pDualBlock + 2 * (n + 1); // 1-based working prices
    int64_t* v = u + (n + 1);
    int64_t* match = v + (n + 1);                   // box (1-based) holding goal j
    int64_t* way = match + (n + 1);
    int64_t* minv = way + (n + 1);
    int64_t* used = minv + (n + 1);
    std::fill(u, u + 5 * (n + 1), 0);
    for (int i = 1; i <= n; ++i)
    {
        match[0] = i;
        int j0 = 0;
        std::fill(minv, minv + n + 1, INT64_MAX);
        std::fill(used, used + n + 1, 0);
        do
        {
            used[j0] = 1;
            const int i0 = int(match[j0]);
            int64_t delta = INT64_MAX;
            int j1 = 0;
            const int* pRow = solver.m_pCost + (i0 - 1) * n;
            for (int j = 1; j <= n; ++j)
            {
                if (used[j])
                    continue;
                const int64_t cur = pRow[j - 1] - u[i0] - v[j];
                if (cur < minv[j])
                {
                    minv[j] = cur;
                    way[j] = j0;
                }
                if (minv[j] < delta)
                {
                    delta = minv[j];
                    j1 = j;
                }
            }
            for (int j = 0; j <= n; ++j)
                if (used[j])
                {
                    u[match[j]] += delta;
                    v[j] -= delta;
                }
                else
                    minv[j] -= delta;
            j0 = j1;
        } while (match[j0] != 0);
        do
        {
            const int j1 = int(way[j0]);
            match[j0] = match[j1];
            j0 = j1;
        } while (j0 != 0);
    }
    solver.m_pRestBound[n] = 0;
    for (int r = n - 1; r >= 0; --r)
        solver.m_pRestBound[r] = solver.m_pRestBound[r + 1] + u[r + 1];
    solver.m_nFreeGoalDual = 0;
    for (int k = 0; k < n; ++k)
    {
        solver.m_pDualGoal[k] = v[k + 1];
        solver.m_nFreeGoalDual += v[k + 1];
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
    const int64_t nRestBoxes = m_pRestBound[depth + 1];
    for (int k = 0; k < n; ++k)
    {
        if (m_pGoalUsed[k])
            continue;
        const int sum = partial + pCost[k];
        if (sum >= m_nBestBound)
            continue;
        if (sum + nRestBoxes + m_nFreeGoalDual - m_pDualGoal[k] >= m_nBestBound)
            continue; // no completion beats the best total
        m_pGoalUsed[k] = 1;
        m_nFreeGoalDual -= m_pDualGoal[k];
        if (SearchAssignment(depth + 1, sum))
        {
            m_pCurrent->m_pAssign[depth] = int8_t(k);
            result = 1;
        }
        m_nFreeGoalDual += m_pDualGoal[k];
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
    FillPrices(*this);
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
    FillPrices(solver);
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
