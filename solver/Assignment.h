#pragma once
// The least-total assignment of boxes to goals: every box gets a goal of its own, and the
// sum of the chosen costs is as small as it can be. Of all assignments with that total the
// first in lexicographic order wins (box 0's goal index smallest, then box 1's, and so on),
// which is the one the search order of the solver depends on.

#include <cstddef>
#include <cstdint>
#include <vector>

class CAssignment
{
public:
    // Scratch for n boxes and n goals, allocated once here; Solve takes n up to 127.
    explicit CAssignment(int n);

    // cost is n x n, row r = box r, column k = goal k, each entry in [0, DIST_INFINITE].
    // When the least total T of a perfect assignment is below bound, writes assign[r] = the
    // goal of box r in the first assignment of total T and returns T. Otherwise returns bound
    // and leaves assign as it was. An assignment that uses a DIST_INFINITE entry never
    // beats a bound up to BUCKET_COUNT plus one finite distance.
    int Solve(const int* cost, int bound, int8_t* assign);
    // Solve for a cost that differs from the base's in row r alone: the base's prices with
    // the row priced anew, one augmenting path in place of n. Any optimal prices make the
    // same pairs of the optimal assignments tight, so the first of them comes out as Solve
    // gives it. Needs a base.
    int SolveWithRow(const int* cost, int r, int bound, int8_t* assign);

    // The least total alone, for any n: DIST_INFINITE or more when every assignment uses an
    // infinite entry.
    int64_t LeastTotal(const int* cost);

    // The least total of a cost that differs from the base's in the rows given, keeping the
    // prices found as the new base: one augmenting path per row, for a search whose positions
    // share most boxes. Before the first base, every row must be given.
    int64_t RebaseRows(const int* cost, const std::vector<int>& rows);
    // The least total of a cost that differs from the base's in row r alone: one augmenting
    // path instead of n, for a search whose children each move one box of their parent, and
    // none where the box's goal in the base is still among its cheapest. Needs a base.
    int64_t LeastTotalWithRow(const int* cost, int r);
    // The base's goal prices, 1-based, and each row's goal in it: enough to take it up again
    // later for rows with the same costs.
    const std::vector<int64_t>& BaseGoalPrices() const { return m_baseV; }
    const std::vector<int>& BaseGoals() const { return m_baseGoalOf; }
    // The least total, kept as the new base, of a cost whose rows are an earlier base's but
    // for those given goal -1 in goalOfRow: the goal prices of that base (1-based, as
    // BaseGoalPrices gives them) price the rows kept, and each new row takes one augmenting
    // path. Far fewer paths than RebaseRows where the earlier base is near in rows.
    int64_t RebaseFromPrices(const int* cost, const int64_t* goalPrices, const int* goalOfRow);

private:
    // The prices and matching found become the base; returns its total.
    int64_t KeepAsBase(const int* cost);
    void FillPrices(const int* cost);
    void Augment(const int* cost, int i);
    // Restores the base and gives each of rows a goal anew.
    void RepriceRows(const int* cost, const int* rows, size_t count);
    // Total of the matching the prices hold; notes it as m_goalOf and m_holder.
    int64_t MatchedTotal(const int* cost);
    bool IsTight(const int* cost, int r, int k) const;
    void FixFirstGoal(const int* cost, int r);
    // Solve's answer from optimal prices and the matching's total.
    int FirstAssignment(const int* cost, int64_t total, int bound, int8_t* assign);

    int m_n;
    // Hungarian method, 1-based as it reads best: prices of boxes (u) and goals (v), the box
    // holding each goal, and the scratch of one augmenting-path search.
    std::vector<int64_t> m_u;
    std::vector<int64_t> m_v;
    std::vector<int> m_boxOfGoal;
    std::vector<int> m_way;
    std::vector<int64_t> m_dist;
    std::vector<char> m_used;
    // The prices and matching of the base.
    std::vector<int64_t> m_baseU;
    std::vector<int64_t> m_baseV;
    std::vector<int> m_baseBoxOfGoal;
    // The base's total, each box's goal in it and the cost of that pair.
    int64_t m_nBaseTotal = 0;
    std::vector<int> m_baseGoalOf;
    std::vector<int> m_baseCost;
    // Lexicographic pass, 0-based: the current perfect matching of tight pairs, the goals
    // already given to earlier boxes, and for each goal that a re-routing can free, the goal
    // its holder moves to (-1 when it cannot be freed).
    std::vector<int> m_goalOf;
    std::vector<int> m_holder;
    std::vector<char> m_fixed;
    std::vector<int> m_moveTo;
    std::vector<int> m_queue;
};
