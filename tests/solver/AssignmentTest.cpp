// The least-total assignment against the depth-first branch and bound that the solver used
// before: same total, same assignment, on random matrices full of ties and unreachable goals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "Assignment.h"
#include "Cells.h"

namespace
{
// The earlier search, kept as the reference: goals in increasing order per box, a branch cut
// as soon as its partial total reaches the best, and each level writing its goal after the
// deeper levels, so assign ends with the last strict improvement.
struct CDepthFirstAssignment
{
    const int* m_cost;
    int m_n;
    int m_nBest;
    std::vector<char> m_used;
    int8_t* m_assign;

    bool Search(int depth, int partial)
    {
        if (depth == m_n)
        {
            if (partial >= m_nBest)
                return false;
            m_nBest = partial;
            return true;
        }
        bool bImproved = false;
        for (int k = 0; k < m_n; ++k)
        {
            if (m_used[k])
                continue;
            const int sum = partial + m_cost[depth * m_n + k];
            if (sum >= m_nBest)
                continue;
            m_used[k] = 1;
            if (Search(depth + 1, sum))
            {
                m_assign[depth] = int8_t(k);
                bImproved = true;
            }
            m_used[k] = 0;
        }
        return bImproved;
    }
};

int DepthFirstAssignment(const std::vector<int>& cost, int n, int bound, int8_t* assign)
{
    CDepthFirstAssignment search{cost.data(), n, bound, std::vector<char>(n), assign};
    search.Search(0, 0);
    return search.m_nBest;
}

// Entries from 0 to nMax, unreachable with the given chance, and now and then a box that
// reaches no goal at all.
std::vector<int> RandomCosts(std::mt19937& rng, int n, int nMax, int nInfinitePercent)
{
    std::vector<int> cost(n * n);
    for (int& c : cost)
        c = int(rng() % 100) < nInfinitePercent ? DIST_INFINITE : int(rng() % (nMax + 1));
    if (rng() % 8 == 0)
    {
        const int r = int(rng() % n);
        for (int k = 0; k < n; ++k)
            cost[r * n + k] = DIST_INFINITE;
    }
    return cost;
}

constexpr int8_t UNTOUCHED = 99;

struct COutcome
{
    int m_nTotal;
    std::vector<int8_t> m_assign;
};

COutcome RunReference(const std::vector<int>& cost, int n, int bound)
{
    COutcome out{0, std::vector<int8_t>(n, UNTOUCHED)};
    out.m_nTotal = DepthFirstAssignment(cost, n, bound, out.m_assign.data());
    return out;
}

COutcome RunAssignment(CAssignment& assignment, const std::vector<int>& cost, int n, int bound)
{
    COutcome out{0, std::vector<int8_t>(n, UNTOUCHED)};
    out.m_nTotal = assignment.Solve(cost.data(), bound, out.m_assign.data());
    return out;
}
} // namespace

// Bounds as the solver uses them: BUCKET_COUNT for a full computation, and seeds below, at
// and above the optimum for an incremental one, where an untouched assignment means that the
// parent's stands.
TEST(AssignmentTest, EqualsTheDepthFirstSearchOnRandomMatrices)
{
    std::mt19937 rng(20261216);
    const int ranges[] = {0, 1, 2, 3, 9, 40};
    const int infinitePercents[] = {0, 0, 10, 35};
    int nFinite = 0;
    for (int nCase = 0; nCase < 6000; ++nCase)
    {
        const int n = 1 + nCase % 10;
        CAssignment assignment(n);
        const std::vector<int> cost = RandomCosts(rng, n, ranges[rng() % 6], infinitePercents[rng() % 4]);
        const COutcome full = RunReference(cost, n, BUCKET_COUNT);
        std::vector<int> bounds{BUCKET_COUNT};
        if (full.m_nTotal < BUCKET_COUNT)
        {
            ++nFinite;
            bounds.insert(bounds.end(), {full.m_nTotal, full.m_nTotal + 1, full.m_nTotal + 7});
            if (full.m_nTotal > 0)
                bounds.push_back(full.m_nTotal - 1);
        }
        for (int bound : bounds)
        {
            const COutcome expected = RunReference(cost, n, bound);
            const COutcome got = RunAssignment(assignment, cost, n, bound);
            ASSERT_EQ(got.m_nTotal, expected.m_nTotal) << "case " << nCase << " bound " << bound;
            ASSERT_EQ(got.m_assign, expected.m_assign) << "case " << nCase << " bound " << bound;
        }
    }
    // The cases must mostly have an answer, or the comparison of assignments proves little.
    EXPECT_GT(nFinite, 3000);
}

// One object serves many calls of its size: nothing from an earlier matrix leaks into a later one.
TEST(AssignmentTest, ReusedScratchGivesTheSameAnswers)
{
    std::mt19937 rng(7);
    const int n = 8;
    CAssignment assignment(n);
    for (int nCase = 0; nCase < 300; ++nCase)
    {
        const std::vector<int> cost = RandomCosts(rng, n, 2, 10);
        const COutcome expected = RunReference(cost, n, BUCKET_COUNT);
        const COutcome got = RunAssignment(assignment, cost, n, BUCKET_COUNT);
        ASSERT_EQ(got.m_nTotal, expected.m_nTotal) << "case " << nCase;
        ASSERT_EQ(got.m_assign, expected.m_assign) << "case " << nCase;
    }
}

// A child position moves one box of its parent: the total after replacing one row of the
// base must equal a fresh solve, whatever the base held (ties, infinite rows) and however
// many rows are tried against the same base. The next base differs from the last in a few
// rows, as the positions a search expands in turn do; its total must be a fresh solve's too,
// and so must the children's totals against it.
TEST(AssignmentTest, ChangedRowsEqualAFreshSolve)
{
    std::mt19937 rng(1216);
    const int ranges[] = {0, 2, 9, 40};
    int nFinite = 0;
    for (int nCase = 0; nCase < 400; ++nCase)
    {
        const int n = 1 + nCase % 12;
        const int range = ranges[rng() % 4];
        const int infinitePercent = int(rng() % 3) * 15;
        std::vector<int> base = RandomCosts(rng, n, range, infinitePercent);
        std::vector<int> rows(n);
        std::iota(rows.begin(), rows.end(), 0);
        CAssignment incremental(n), fresh(n);
        ASSERT_EQ(incremental.RebaseRows(base.data(), rows), fresh.LeastTotal(base.data())) << "case " << nCase;
        for (int nBase = 0; nBase < 5; ++nBase)
        {
            for (int nChild = 0; nChild < 4; ++nChild)
            {
                const int r = int(rng() % n);
                std::vector<int> cost = base;
                const std::vector<int> row = RandomCosts(rng, n, range, infinitePercent);
                std::copy_n(row.begin() + r * n, n, cost.begin() + r * n);
                const int64_t expected = fresh.LeastTotal(cost.data());
                ASSERT_EQ(incremental.LeastTotalWithRow(cost.data(), r), expected)
                    << "case " << nCase << " base " << nBase << " row " << r;
                nFinite += expected < DIST_INFINITE;
            }
            std::shuffle(rows.begin(), rows.end(), rng);
            const std::vector<int> changed(rows.begin(), rows.begin() + rng() % (n + 1));
            const std::vector<int> other = RandomCosts(rng, n, range, infinitePercent);
            for (int r : changed)
                std::copy_n(other.begin() + r * n, n, base.begin() + r * n);
            ASSERT_EQ(incremental.RebaseRows(base.data(), changed), fresh.LeastTotal(base.data()))
                << "case " << nCase << " base " << nBase;
        }
    }
    // Most totals must be finite, or the comparison proves little.
    EXPECT_GT(nFinite, 5000);
}

// A base kept aside and taken up again after other bases, for a cost that differs from it in
// a few rows, must give a fresh solve's total, and so must the children tried against it.
TEST(AssignmentTest, KeptPricesTakenUpAgainEqualAFreshSolve)
{
    std::mt19937 rng(20270102);
    const int ranges[] = {0, 2, 9, 40};
    int nFinite = 0;
    for (int nCase = 0; nCase < 300; ++nCase)
    {
        const int n = 1 + nCase % 12;
        const int range = ranges[rng() % 4];
        const int infinitePercent = int(rng() % 3) * 15;
        std::vector<int> kept = RandomCosts(rng, n, range, infinitePercent);
        std::vector<int> rows(n);
        std::iota(rows.begin(), rows.end(), 0);
        CAssignment incremental(n), fresh(n);
        incremental.RebaseRows(kept.data(), rows);
        const std::vector<int64_t> prices = incremental.BaseGoalPrices();
        std::vector<int> goalOfRow = incremental.BaseGoals();
        // Other bases come between, as other positions are expanded meanwhile.
        for (int nOther = 0; nOther < 2; ++nOther)
        {
            const std::vector<int> other = RandomCosts(rng, n, range, infinitePercent);
            incremental.RebaseRows(other.data(), rows);
        }
        std::vector<int> cost = kept;
        std::shuffle(rows.begin(), rows.end(), rng);
        const std::vector<int> newRows = RandomCosts(rng, n, range, infinitePercent);
        for (int k = 0, changed = int(rng() % (n + 1)); k < changed; ++k)
        {
            std::copy_n(newRows.begin() + rows[k] * n, n, cost.begin() + rows[k] * n);
            goalOfRow[rows[k]] = -1;
        }
        const int64_t expected = fresh.LeastTotal(cost.data());
        ASSERT_EQ(incremental.RebaseFromPrices(cost.data(), prices.data(), goalOfRow.data()), expected)
            << "case " << nCase;
        nFinite += expected < DIST_INFINITE;
        const int r = int(rng() % n);
        std::copy_n(newRows.begin() + r * n, n, cost.begin() + r * n);
        ASSERT_EQ(incremental.LeastTotalWithRow(cost.data(), r), fresh.LeastTotal(cost.data())) << "case " << nCase;
    }
    EXPECT_GT(nFinite, 150);
}

TEST(AssignmentTest, NoBoxesCostNothing)
{
    CAssignment assignment(0);
    EXPECT_EQ(assignment.Solve(nullptr, BUCKET_COUNT, nullptr), 0);
    EXPECT_EQ(assignment.Solve(nullptr, 0, nullptr), 0);
}

// Sixty boxes that reach every goal at the same cost: the depth-first search met ties at
// every level and never finished. The first assignment of the least total gives box r goal r.
TEST(AssignmentTest, SixtyEqualBoxesAnswerAtOnce)
{
    const int n = 60;
    CAssignment assignment(n);
    const std::vector<int> cost(n * n, 3);
    std::vector<int8_t> assign(n, UNTOUCHED);
    EXPECT_EQ(assignment.Solve(cost.data(), BUCKET_COUNT, assign.data()), 3 * n);
    for (int r = 0; r < n; ++r)
        EXPECT_EQ(assign[r], r);

    // Seeded at the optimum, nothing beats the seed: the assignment stays as it was.
    std::vector<int8_t> parent(n, UNTOUCHED);
    EXPECT_EQ(assignment.Solve(cost.data(), 3 * n, parent.data()), 3 * n);
    EXPECT_EQ(parent, std::vector<int8_t>(n, UNTOUCHED));
}
