// The assignment lower bound: full and incremental computations, ties and the quick case, over
// push-distance tables written by hand. Cells are numbered 0 to 9; three boxes and goals.

#include <gtest/gtest.h>

#include <vector>

#include "Cells.h"
#include "exact/Bound.h"

namespace
{
const int INF = DIST_INFINITE;

class BoundTest : public ::testing::Test
{
protected:
    void SetRow(int cell, std::vector<int> dists)
    {
        std::copy(dists.begin(), dists.end(), m_table.begin() + cell * 3);
    }

    std::vector<int> m_table = std::vector<int>(30, INF);
    CBound m_bound{m_table.data(), 3};
};

std::vector<int> AsVector(const int8_t* assign)
{
    return {assign[0], assign[1], assign[2]};
}
} // namespace

TEST_F(BoundTest, FullComputationFindsTheLeastTotal)
{
    SetRow(1, {3, 1, 2});
    SetRow(2, {1, 3, 2});
    SetRow(3, {2, 2, 1});
    const uint16_t boxes[] = {1, 2, 3};
    int8_t assign[3];
    EXPECT_EQ(m_bound.ComputeBound(boxes, assign), 3);
    EXPECT_EQ(AsVector(assign), (std::vector<int>{1, 0, 2}));
}

TEST_F(BoundTest, FullComputationKeepsTheFirstOfEqualTotals)
{
    SetRow(1, {1, 1, 9});
    SetRow(2, {1, 1, 9});
    SetRow(3, {9, 9, 1});
    const uint16_t boxes[] = {1, 2, 3};
    int8_t assign[3];
    EXPECT_EQ(m_bound.ComputeBound(boxes, assign), 3);
    EXPECT_EQ(AsVector(assign), (std::vector<int>{0, 1, 2})) << "an equal total never replaces";
}

TEST_F(BoundTest, NoAssignmentWithAFiniteTotalGivesTheBucketCountAndLeavesTheAssignment)
{
    SetRow(1, {1, INF, INF});
    SetRow(2, {2, INF, INF}); // two boxes that can reach only goal 0
    SetRow(3, {5, 5, 5});
    const uint16_t boxes[] = {1, 2, 3};
    int8_t assign[3] = {7, 7, 7};
    EXPECT_EQ(m_bound.ComputeBound(boxes, assign), BUCKET_COUNT);
    EXPECT_EQ(AsVector(assign), (std::vector<int>{7, 7, 7}));
}

TEST_F(BoundTest, SeedAlreadyOptimalKeepsTheParentsAssignment)
{
    SetRow(1, {1, 1, 9});
    SetRow(2, {1, 1, 9});
    SetRow(3, {9, 9, 1});
    SetRow(4, {9, 9, 1}); // box 2 moves from 3 to 4, no nearer to its goal
    const uint16_t parent[] = {1, 2, 3};
    const int8_t parentAssign[] = {1, 0, 2};
    const uint16_t child[] = {1, 2, 4};
    int8_t assign[3];
    EXPECT_EQ(m_bound.UpdateBound(parent, parentAssign, 3, child, 2, assign), 3);
    EXPECT_EQ(AsVector(assign), (std::vector<int>{1, 0, 2})) << "not the earlier {0, 1, 2} of equal total";
}

TEST_F(BoundTest, QuickCaseLowersTheEstimateByExactlyOne)
{
    SetRow(1, {4, 9, 9});
    SetRow(4, {1, 9, 9}); // three pushes nearer
    SetRow(2, {9, 2, 9});
    SetRow(3, {9, 9, 2});
    const uint16_t parent[] = {1, 2, 3};
    int8_t parentAssign[3];
    ASSERT_EQ(m_bound.ComputeBound(parent, parentAssign), 8);
    const uint16_t child[] = {4, 2, 3};
    int8_t assign[3];
    EXPECT_EQ(m_bound.UpdateBound(parent, parentAssign, 8, child, 0, assign), 7)
        << "one push less, however many it saved";
    EXPECT_EQ(AsVector(assign), (std::vector<int>{0, 1, 2}));
}

TEST_F(BoundTest, PushAwayFromTheAssignedGoal)
{
    SetRow(1, {1, 4, 9});
    SetRow(2, {4, 2, 9});
    SetRow(3, {9, 9, 1});
    const uint16_t parent[] = {1, 2, 3};
    int8_t parentAssign[3];
    ASSERT_EQ(m_bound.ComputeBound(parent, parentAssign), 4);
    ASSERT_EQ(AsVector(parentAssign), (std::vector<int>{0, 1, 2}));
    const uint16_t child[] = {4, 2, 3};
    int8_t assign[3];

    // Farther by two, and the parent's assignment stays best: the estimate rises by two.
    SetRow(4, {3, 5, 9});
    EXPECT_EQ(m_bound.UpdateBound(parent, parentAssign, 4, child, 0, assign), 6);
    EXPECT_EQ(AsVector(assign), (std::vector<int>{0, 1, 2}));

    // Cut off from its goal: the search starts over from the bucket count.
    SetRow(4, {INF, 3, 9});
    EXPECT_EQ(m_bound.UpdateBound(parent, parentAssign, 4, child, 0, assign), 3 + 4 + 1);
    EXPECT_EQ(AsVector(assign), (std::vector<int>{1, 0, 2}));

    // A better assignment than the seed: the search's own is kept.
    SetRow(4, {5, 1, 9});
    EXPECT_EQ(m_bound.UpdateBound(parent, parentAssign, 4, child, 0, assign), 1 + 4 + 1);
    EXPECT_EQ(AsVector(assign), (std::vector<int>{1, 0, 2}));
}
