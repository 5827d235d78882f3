// Turning a chain of search nodes into the man's steps.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Solver.h"
#include "Referee.h"
#include "TestBoard.h"

namespace
{
class Reconstruct : public ::testing::Test
{
protected:
    void Build(const std::vector<std::string>& lines)
    {
        m_board = BoardFromText(lines);
        m_pSolver = std::make_unique<CSolver>(m_board.Data(), m_board.m_nRows, m_board.m_nCols);
        m_pSolver->PrepareZones(); // sizes the nodes' zone counters
    }

    // A node with its box cells and man, below parent (none for the start).
    CSearchNode* Node(std::initializer_list<std::pair<int, int>> boxes, std::pair<int, int> man,
                      CSearchNode* parent)
    {
        m_nodes.push_back(std::make_unique<CSearchNode>(m_pSolver->m_nBoxes));
        CSearchNode* node = m_nodes.back().get();
        int i = 0;
        for (auto [r, c] : boxes)
            node->m_ppBoxes[i++] = m_pSolver->m_pCells + m_board.Offset(r, c);
        node->m_pMan = m_pSolver->m_pCells + m_board.Offset(man.first, man.second);
        node->m_pParent = parent;
        return node;
    }

    // The chain as text: lower case a walk, upper case a push (u r d l).
    static std::string Text(const CStep* step)
    {
        std::string text;
        for (; step != nullptr; step = step->m_pNext)
        {
            char ch = step->m_dy < 0 ? 'u' : step->m_dy > 0 ? 'd' : step->m_dx > 0 ? 'r' : 'l';
            text += step->m_push == 1 ? char(ch - 'a' + 'A') : ch;
        }
        return text;
    }

    CTestBoard m_board;
    std::unique_ptr<CSolver> m_pSolver;
    std::vector<std::unique_ptr<CSearchNode>> m_nodes;
};
} // namespace

TEST_F(Reconstruct, PushesOfOneBoxInARowHaveNoWalkBetween)
{
    Build({"#######", "#     #", "#@$  .#", "#     #", "#######"});
    CSearchNode* n0 = Node({{2, 2}}, {2, 1}, nullptr);
    CSearchNode* n1 = Node({{2, 3}}, {2, 2}, n0);
    CSearchNode* n2 = Node({{2, 4}}, {2, 3}, n1);
    CSearchNode* n3 = Node({{2, 5}}, {2, 4}, n2);
    CStep* steps = m_pSolver->ReconstructSolution(n3);
    EXPECT_EQ(Text(steps), "RRR");
    EXPECT_EQ(m_pSolver->m_pSolution->m_pNext, steps);

    // Called again, it first frees the steps of the earlier call.
    EXPECT_EQ(m_pSolver->ReconstructSolution(n0), nullptr) << "the start node: nothing to do";
    EXPECT_EQ(m_pSolver->m_pSolution->m_pNext, nullptr);
}

TEST_F(Reconstruct, WalksJoinThePushesAndTheGridIsLeftBoxFree)
{
    // Man at (1,1): down one to get behind the box, push it right, walk round to push it up.
    Build({"#######", "#@   .#", "# $   #", "#     #", "#######"});
    CSearchNode* n0 = Node({{2, 2}}, {1, 1}, nullptr);
    CSearchNode* n1 = Node({{2, 3}}, {2, 2}, n0);
    CSearchNode* n2 = Node({{1, 3}}, {2, 3}, n1);
    CStep* steps = m_pSolver->ReconstructSolution(n2);
    EXPECT_EQ(Text(steps), "dRdrU");
    for (int i = 0; i < m_pSolver->m_nCells; ++i)
        EXPECT_EQ(m_pSolver->m_pCells[i] & CELL_BOX, 0);
    CStepChain(steps).Reset();
}

TEST_F(Reconstruct, ManCellAfterAPushComesFromTheBoxThatMovedNotFromTheNode)
{
    // n1 was re-parented: its stored man (3,5) is where an earlier parent's push left him,
    // in the same region. The walk to the second push must start where this parent's push
    // left the man, (2,2).
    const std::vector<std::string> lines = {"#######", "#     #", "#@$ $ #", "#  .. #", "#######"};
    Build(lines);
    CSearchNode* n0 = Node({{2, 2}, {2, 4}}, {2, 1}, nullptr);
    CSearchNode* n1 = Node({{2, 3}, {2, 4}}, {3, 5}, n0);
    CSearchNode* n2 = Node({{2, 3}, {1, 4}}, {2, 4}, n1);
    CStep* steps = m_pSolver->ReconstructSolution(n2);
    const CReplay replay = ReplaySteps(m_board, steps);
    EXPECT_TRUE(replay.m_bLegal);
    EXPECT_EQ(replay.m_nPushes, 2);
    EXPECT_EQ(Text(steps), "RdrrU");
    CStepChain(steps).Reset();
}

TEST_F(Reconstruct, AWalkWithoutPathGivesNoSolutionAndFreesTheSteps)
{
    // A made-up node whose push needs the man on the far side of the box.
    Build({"#######", "# @$ .#", "#######"});
    CSearchNode* n0 = Node({{1, 3}}, {1, 2}, nullptr);
    CSearchNode* n1 = Node({{1, 2}}, {1, 3}, n0);
    EXPECT_EQ(m_pSolver->ReconstructSolution(n1), nullptr);
    EXPECT_EQ(m_pSolver->m_pSolution->m_pNext, nullptr);
}
