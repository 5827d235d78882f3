#include "Bound.h"

#include <algorithm>
#include <cstring>

#include "Cells.h"
#include "StopRule.h"

namespace
{
// The assignment search asks the stop rule once per this many steps.
constexpr uint32_t STEPS_PER_STOP_CHECK = 4096;
} // namespace

CBound::CBound(const int* pushDist, int boxes, CStopRule& stop)
    : m_pPushDist(pushDist), m_nBoxes(boxes), m_stop(stop), m_cost(size_t(boxes) * boxes),
      m_goalUsed(boxes), m_dualGoal(boxes), m_restBound(boxes + 1),
      m_hungarian(6 * size_t(boxes + 1))
{
}

void CBound::FillCost(const uint16_t* boxes)
{
    for (int r = 0; r < m_nBoxes; ++r)
        std::memcpy(&m_cost[size_t(r) * m_nBoxes], m_pPushDist + boxes[r] * m_nBoxes, m_nBoxes * sizeof(int));
}

// Prices u (boxes) and v (goals) with u[r] + v[k] <= cost[r][k] everywhere and equality on
// an optimal assignment (the Hungarian method, shortest augmenting paths). Any completion
// of the boxes from depth d onto the free goals then costs at least the sum of their u and
// the free goals' v: a bound that meets the optimum at depth 0.
void CBound::FillPrices()
{
    const int n = m_nBoxes;
    int64_t* u = m_hungarian.data(); // 1-based working prices
    int64_t* v = u + (n + 1);
    int64_t* match = v + (n + 1);    // box (1-based) holding goal j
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
            const int* pRow = &m_cost[size_t(i0 - 1) * n];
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
    m_restBound[n] = 0;
    for (int r = n - 1; r >= 0; --r)
        m_restBound[r] = m_restBound[r + 1] + u[r + 1];
    for (int k = 0; k < n; ++k)
        m_dualGoal[k] = v[k + 1];
}

int CBound::SearchAssignment(int bound, int8_t* assign)
{
    FillPrices();
    std::fill(m_goalUsed.begin(), m_goalUsed.end(), 0);
    int64_t freeGoalDual = 0;
    for (int64_t v : m_dualGoal)
        freeGoalDual += v;
    int best = bound;
    SearchFrom(0, 0, best, freeGoalDual, assign);
    return best;
}

// Each level writes its goal after the deeper levels, so assign ends up holding the last
// strict improvement, which is the first best assignment in the search order. A stop heard
// ends the search at once; the caller then discards the result.
bool CBound::SearchFrom(int depth, int partial, int& best, int64_t freeGoalDual, int8_t* assign)
{
    const int n = m_nBoxes;
    if (depth == n)
    {
        if (partial >= best)
            return false;
        best = partial;
        return true;
    }
    if (++m_nSteps == STEPS_PER_STOP_CHECK)
    {
        m_nSteps = 0;
        if (m_stop.IsCancelled())
            return false;
    }
    bool improved = false;
    const int* pCost = &m_cost[size_t(depth) * n];
    const int64_t nRestBoxes = m_restBound[depth + 1];
    for (int k = 0; k < n && m_stop.Reason() == EStopReason::None; ++k)
    {
        if (m_goalUsed[k])
            continue;
        const int sum = partial + pCost[k];
        if (sum >= best)
            continue;
        if (sum + nRestBoxes + freeGoalDual - m_dualGoal[k] >= best)
            continue; // no completion beats the best total
        m_goalUsed[k] = 1;
        if (SearchFrom(depth + 1, sum, best, freeGoalDual - m_dualGoal[k], assign))
        {
            assign[depth] = int8_t(k);
            improved = true;
        }
        m_goalUsed[k] = 0;
    }
    return improved;
}

int CBound::ComputeBound(const uint16_t* boxes, int8_t* assign)
{
    FillCost(boxes);
    return SearchAssignment(BUCKET_COUNT, assign);
}

int CBound::UpdateBound(const uint16_t* parentBoxes, const int8_t* parentAssign, int parentEstimate,
                        const uint16_t* childBoxes, int movedBox, int8_t* childAssign)
{
    const int k = parentAssign[movedBox];
    const int nOld = Dist(parentBoxes[movedBox], k);
    const int nNew = Dist(childBoxes[movedBox], k);

    // The moved box came closer to its goal: one push less, however many it saved.
    if (nNew < nOld)
    {
        std::memcpy(childAssign, parentAssign, m_nBoxes);
        return parentEstimate - 1;
    }
    FillCost(childBoxes);
    const bool bSeeded = nNew != DIST_INFINITE;
    const int nSeed = bSeeded ? parentEstimate - nOld + nNew : BUCKET_COUNT;
    const int nBest = SearchAssignment(nSeed, childAssign);
    if (bSeeded && nBest == nSeed)
        std::memcpy(childAssign, parentAssign, m_nBoxes);
    return nBest;
}
