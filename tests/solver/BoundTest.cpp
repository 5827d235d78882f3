// The assignment lower bound: full and incremental computations, ties and the quick case.

#include <gtest/gtest.h>

#include <memory>

#include "Solver.h"
#include "TestBoard.h"

namespace
{
// Three boxes and three goals on open floor; each test writes the push distances it needs
// into the table of the cells it uses.
class BoundTest : public ::testing::Test
{
protected:
    BoundTest()
        : m_board(BoardFromText({
              "##########",
              "#@$$$... #",
              "#        #",
              "#        #",
              "##########",
          })),
          m_solver(m_board.Data(), m_board.m_nRows, m_board.m_nCols)
    {
        m_solver.PrepareZones();
    }

    void SetRow(int row, int col, std::initializer_list<int> dists)
    {
        int* pRow = m_solver.m_pPushDist + m_board.Offset(row, col) * 3;
        for (int d : dists)
            *pRow++ = d;
    }

    // A node whose box i stands on cells[i] (row 1 or 2 of the board).
    std::unique_ptr<CSearchNode> Node(std::initializer_list<std::pair<int, int>> cells)
    {
        auto node = std::make_unique<CSearchNode>(m_solver.m_nBoxes);
        int i = 0;
        for (auto [r, c] : cells)
            node->m_ppBoxes[i++] = m_solver.m_pCells + m_board.Offset(r, c);
        node->m_g = 0;
        return node;
    }

    std::vector<int> Assign(const CSearchNode& node) const
    {
        return {node.m_pAssign[0], node.m_pAssign[1], node.m_pAssign[2]};
    }

    CTestBoard m_board;
    CSolver m_solver;
};

const int INF = DIST_INFINITE;
} // namespace

TEST_F(BoundTest, FullComputationFindsTheLeastTotal)
{
    SetRow(1, 2, {3, 1, 2});
    SetRow(1, 3, {1, 3, 2});
    SetRow(1, 4, {2, 2, 1});
    auto node = Node({{1, 2}, {1, 3}, {1, 4}});
    node->m_g = 4;
    m_solver.ComputeBound(node.get());
    EXPECT_EQ(node->m_h, 3);
    EXPECT_EQ(node->m_f, 7);
    EXPECT_EQ(Assign(*node), (std::vector<int>{1, 0, 2}));

    m_solver.ComputeBoundGreedy(node.get());
    EXPECT_EQ(node->m_f, 3) << "the estimate alone";
}

TEST_F(BoundTest, FullComputationKeepsTheFirstOfEqualTotals)
{
    SetRow(1, 2, {1, 1, 9});
    SetRow(1, 3, {1, 1, 9});
    SetRow(1, 4, {9, 9, 1});
    auto node = Node({{1, 2}, {1, 3}, {1, 4}});
    m_solver.ComputeBound(node.get());
    EXPECT_EQ(node->m_h, 3);
    EXPECT_EQ(Assign(*node), (std::vector<int>{0, 1, 2})) << "an equal total never replaces";
}

TEST_F(BoundTest, NoAssignmentWithAFiniteTotalGivesTheBucketCount)
{
    SetRow(1, 2, {1, INF, INF});
    SetRow(1, 3, {2, INF, INF}); // two boxes that can reach only goal 0
    SetRow(1, 4, {5, 5, 5});
    auto node = Node({{1, 2}, {1, 3}, {1, 4}});
    m_solver.ComputeBound(node.get());
    EXPECT_EQ(node->m_h, BUCKET_COUNT);
}

TEST_F(BoundTest, IncrementalSeedAlreadyOptimalKeepsTheParentsAssignment)
{
    SetRow(1, 2, {1, 1, 9});
    SetRow(1, 3, {1, 1, 9});
    SetRow(1, 4, {9, 9, 1});
    SetRow(2, 4, {9, 9, 1}); // box 2 moves down, no nearer to its goal
    auto parent = Node({{1, 2}, {1, 3}, {1, 4}});
    parent->m_h = 3;
    parent->m_pAssign[0] = 1;
    parent->m_pAssign[1] = 0;
    parent->m_pAssign[2] = 2;
    auto child = Node({{1, 2}, {1, 3}, {2, 4}});
    child->m_pParent = parent.get();
    child->m_nMovedBox = 2;
    child->m_g = 1;
    m_solver.UpdateBound(child.get());
    EXPECT_EQ(child->m_h, 3);
    EXPECT_EQ(child->m_f, 4);
    EXPECT_EQ(Assign(*child), (std::vector<int>{1, 0, 2})) << "not the earlier {0, 1, 2} of equal total";
}

TEST_F(BoundTest, QuickCaseLowersTheEstimateByExactlyOne)
{
    SetRow(1, 2, {4, 9, 9});
    SetRow(2, 2, {1, 9, 9}); // three pushes nearer
    SetRow(1, 3, {9, 2, 9});
    SetRow(1, 4, {9, 9, 2});
    auto parent = Node({{1, 2}, {1, 3}, {1, 4}});
    m_solver.ComputeBoundGreedy(parent.get());
    ASSERT_EQ(parent->m_f, 8);
    auto child = Node({{2, 2}, {1, 3}, {1, 4}});
    child->m_pParent = parent.get();
    child->m_nMovedBox = 0;
    m_solver.UpdateBoundGreedy(child.get());
    EXPECT_EQ(child->m_f, 7);
    EXPECT_EQ(Assign(*child), (std::vector<int>{0, 1, 2}));
}

TEST_F(BoundTest, PushAwayFromTheAssignedGoal)
{
    SetRow(1, 2, {1, 4, 9});
    SetRow(1, 3, {4, 2, 9});
    SetRow(1, 4, {9, 9, 1});
    auto parent = Node({{1, 2}, {1, 3}, {1, 4}});
    parent->m_g = 0;
    m_solver.ComputeBound(parent.get());
    ASSERT_EQ(parent->m_h, 4);
    ASSERT_EQ(Assign(*parent), (std::vector<int>{0, 1, 2}));

    // Farther by two, and the parent's assignment stays best: h rises by new - old.
    SetRow(2, 2, {3, 5, 9});
    auto farther = Node({{2, 2}, {1, 3}, {1, 4}});
    farther->m_pParent = parent.get();
    farther->m_nMovedBox = 0;
    farther->m_g = 1;
    m_solver.UpdateBound(farther.get());
    EXPECT_EQ(farther->m_h, 6);
    EXPECT_EQ(Assign(*farther), (std::vector<int>{0, 1, 2}));

    // Cut off from its goal: the search starts over from the bucket count.
    SetRow(2, 2, {INF, 3, 9});
    auto cut = Node({{2, 2}, {1, 3}, {1, 4}});
    cut->m_pParent = parent.get();
    cut->m_nMovedBox = 0;
    cut->m_g = 1;
    m_solver.UpdateBound(cut.get());
    EXPECT_EQ(cut->m_h, 3 + 4 + 1);
    EXPECT_EQ(Assign(*cut), (std::vector<int>{1, 0, 2}));

    // A better assignment than the seed: the search's own is kept.
    SetRow(2, 2, {5, 1, 9});
    auto swapped = Node({{2, 2}, {1, 3}, {1, 4}});
    swapped->m_pParent = parent.get();
    swapped->m_nMovedBox = 0;
    swapped->m_g = 1;
    m_solver.UpdateBound(swapped.get());
    EXPECT_EQ(swapped->m_h, 1 + 4 + 1);
    EXPECT_EQ(Assign(*swapped), (std::vector<int>{1, 0, 2}));
}
