// The least total by the Hungarian method, then the first assignment of that total by fixing
// each box's goal in turn: one re-routing search per box, so the whole stays cubic in the
// number of boxes however many assignments tie.

#include "Assignment.h"

#include <algorithm>
#include <numeric>

CAssignment::CAssignment(int n)
    : m_n(n),
      m_u(n + 1),
      m_v(n + 1),
      m_boxOfGoal(n + 1),
      m_way(n + 1),
      m_dist(n + 1),
      m_used(n + 1),
      m_baseU(n + 1),
      m_baseV(n + 1),
      m_baseBoxOfGoal(n + 1),
      m_baseGoalOf(n),
      m_baseCost(n),
      m_goalOf(n),
      m_holder(n),
      m_fixed(n),
      m_moveTo(n),
      m_queue(n)
{
    // A base of zero prices whose every row holds a goal: repricing all rows of it is the
    // full solve.
    std::iota(m_baseBoxOfGoal.begin(), m_baseBoxOfGoal.end(), 0);
}

// Prices u (boxes) and v (goals) with u[r] + v[k] <= cost[r][k] everywhere and equality on
// the matching found, which is then optimal (shortest augmenting paths). The optimal
// assignments are exactly the perfect matchings of tight pairs, those with equality.
void CAssignment::FillPrices(const int* cost)
{
    std::fill(m_u.begin(), m_u.end(), 0);
    std::fill(m_v.begin(), m_v.end(), 0);
    std::fill(m_boxOfGoal.begin(), m_boxOfGoal.end(), 0);
    for (int i = 1; i <= m_n; ++i)
        Augment(cost, i);
}

// Gives the free box i a goal along the cheapest augmenting path, keeping the prices feasible
// and every matched pair tight. Needs u[i] + v[k] <= cost[i][k] for every goal k.
// A Dijkstra search over the goals by reduced cost: the prices stay as they are while it
// runs, and each goal it settles is repriced once at the end by how far short of the free
// goal's distance it was settled. One pass over the goals per step, not two.
void CAssignment::Augment(const int* cost, int i)
{
    const int n = m_n;
    m_boxOfGoal[0] = i;
    // m_dist[j]: the least distance to goal j found so far, final once j is settled.
    std::fill(m_dist.begin(), m_dist.end(), INT64_MAX);
    std::fill(m_used.begin(), m_used.end(), 0);
    m_dist[0] = 0;
    int j0 = 0;
    do
    {
        m_used[j0] = 1;
        const int i0 = m_boxOfGoal[j0];
        const int64_t reached = m_dist[j0] - m_u[i0];
        int64_t nearest = INT64_MAX;
        int j1 = 0;
        const int* pRow = cost + (i0 - 1) * n;
        for (int j = 1; j <= n; ++j)
        {
            if (m_used[j])
                continue;
            const int64_t cur = reached + pRow[j - 1] - m_v[j];
            if (cur < m_dist[j])
            {
                m_dist[j] = cur;
                m_way[j] = j0;
            }
            if (m_dist[j] < nearest)
            {
                nearest = m_dist[j];
                j1 = j;
            }
        }
        j0 = j1;
    } while (m_boxOfGoal[j0] != 0);
    const int64_t total = m_dist[j0];
    for (int j = 0; j <= n; ++j)
        if (m_used[j])
        {
            m_u[m_boxOfGoal[j]] += total - m_dist[j];
            m_v[j] -= total - m_dist[j];
        }
    do
    {
        const int j1 = m_way[j0];
        m_boxOfGoal[j0] = m_boxOfGoal[j1];
        j0 = j1;
    } while (j0 != 0);
}

bool CAssignment::IsTight(const int* cost, int r, int k) const
{
    return cost[r * m_n + k] == m_u[r + 1] + m_v[k + 1];
}

// Boxes before r hold their goals for good. Box r takes the least tight goal k that leaves a
// perfect matching of tight pairs for the boxes after it. Such a k is r's own goal in the
// current matching, or the goal of a later box that can move along an alternating path of
// tight pairs ending at r's goal: one search backwards from r's goal finds all of them.
void CAssignment::FixFirstGoal(const int* cost, int r)
{
    const int n = m_n;
    const int own = m_goalOf[r];
    int k = 0;
    while (k < own && (m_fixed[k] || !IsTight(cost, r, k)))
        ++k;
    if (k < own)
    {
        std::fill(m_moveTo.begin(), m_moveTo.end(), -1);
        m_moveTo[own] = own;
        int nTail = 0;
        m_queue[nTail++] = own;
        for (int nHead = 0; nHead != nTail; ++nHead)
        {
            const int g = m_queue[nHead];
            for (int b = r + 1; b < n; ++b)
            {
                const int gb = m_goalOf[b];
                if (m_moveTo[gb] == -1 && IsTight(cost, b, g))
                {
                    m_moveTo[gb] = g;
                    m_queue[nTail++] = gb;
                }
            }
        }
        while (m_fixed[k] || m_moveTo[k] == -1 || !IsTight(cost, r, k))
            ++k; // ends at own at the latest
        // Re-route: r takes k, its holder moves on to the next goal of the path, and so on
        // until r's old goal is taken.
        int box = r;
        for (int g = k;;)
        {
            const int prev = m_holder[g];
            m_goalOf[box] = g;
            m_holder[g] = box;
            if (prev == r)
                break;
            box = prev;
            g = m_moveTo[g];
        }
    }
    m_fixed[k] = 1;
}

int64_t CAssignment::LeastTotal(const int* cost)
{
    FillPrices(cost);
    return MatchedTotal(cost);
}

// The base's prices stay feasible for every other box and its matched pairs stay tight, so
// freeing the rows and pricing each new row at zero (goal prices never rise above zero, costs
// never fall below it) leaves one augmenting path per row to find.
void CAssignment::RepriceRows(const int* cost, const int* rows, size_t count)
{
    std::copy(m_baseU.begin(), m_baseU.end(), m_u.begin());
    std::copy(m_baseV.begin(), m_baseV.end(), m_v.begin());
    std::copy(m_baseBoxOfGoal.begin(), m_baseBoxOfGoal.end(), m_boxOfGoal.begin());
    for (size_t k = 0; k < count; ++k)
    {
        *std::find(m_boxOfGoal.begin() + 1, m_boxOfGoal.end(), rows[k] + 1) = 0;
        m_u[rows[k] + 1] = 0;
    }
    for (size_t k = 0; k < count; ++k)
        Augment(cost, rows[k] + 1);
}

int64_t CAssignment::LeastTotalWithRow(const int* cost, int r)
{
    // Priced at its least reduced cost, the new row keeps the prices feasible. Where that is
    // reached at the goal its box held in the base, the base's matching stays tight, so it
    // is still the least: only the one cost in it changed.
    const int* row = cost + r * m_n;
    const int own = m_baseGoalOf[r];
    int64_t least = INT64_MAX;
    for (int k = 0; k < m_n; ++k)
        least = std::min(least, row[k] - m_baseV[k + 1]);
    if (row[own] - m_baseV[own + 1] == least)
        return m_nBaseTotal - m_baseCost[r] + row[own];
    RepriceRows(cost, &r, 1);
    return MatchedTotal(cost);
}

int64_t CAssignment::RebaseRows(const int* cost, const std::vector<int>& rows)
{
    RepriceRows(cost, rows.data(), rows.size());
    return KeepAsBase(cost);
}

// Each kept row is priced tight on its goal, which keeps it feasible as it was in the earlier
// base; a new row priced at zero is feasible as in RepriceRows.
int64_t CAssignment::RebaseFromPrices(const int* cost, const int64_t* goalPrices, const int* goalOfRow)
{
    const int n = m_n;
    std::copy_n(goalPrices, n + 1, m_v.begin());
    std::fill(m_boxOfGoal.begin(), m_boxOfGoal.end(), 0);
    for (int r = 0; r < n; ++r)
    {
        const int goal = goalOfRow[r];
        m_u[r + 1] = goal < 0 ? 0 : cost[r * n + goal] - m_v[goal + 1];
        if (goal >= 0)
            m_boxOfGoal[goal + 1] = r + 1;
    }
    for (int r = 0; r < n; ++r)
        if (goalOfRow[r] < 0)
            Augment(cost, r + 1);
    return KeepAsBase(cost);
}

int64_t CAssignment::KeepAsBase(const int* cost)
{
    m_baseU = m_u;
    m_baseV = m_v;
    m_baseBoxOfGoal = m_boxOfGoal;
    m_nBaseTotal = MatchedTotal(cost);
    m_baseGoalOf = m_goalOf;
    for (int k = 0; k < m_n; ++k)
        m_baseCost[k] = cost[k * m_n + m_baseGoalOf[k]];
    return m_nBaseTotal;
}

int64_t CAssignment::MatchedTotal(const int* cost)
{
    const int n = m_n;
    int64_t total = 0;
    for (int j = 1; j <= n; ++j)
    {
        const int r = m_boxOfGoal[j] - 1;
        m_goalOf[r] = j - 1;
        m_holder[j - 1] = r;
        total += cost[r * n + j - 1];
    }
    return total;
}

int CAssignment::Solve(const int* cost, int bound, int8_t* assign)
{
    return FirstAssignment(cost, LeastTotal(cost), bound, assign);
}

int CAssignment::SolveWithRow(const int* cost, int r, int bound, int8_t* assign)
{
    RepriceRows(cost, &r, 1);
    return FirstAssignment(cost, MatchedTotal(cost), bound, assign);
}

int CAssignment::FirstAssignment(const int* cost, int64_t total, int bound, int8_t* assign)
{
    const int n = m_n;
    if (total >= bound)
        return bound;
    std::fill(m_fixed.begin(), m_fixed.end(), 0);
    for (int r = 0; r < n; ++r)
        FixFirstGoal(cost, r);
    for (int r = 0; r < n; ++r)
        assign[r] = int8_t(m_goalOf[r]);
    return int(total);
}
