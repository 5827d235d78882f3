// The search driver in its three modes, end to end, and the stop rule.

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "Referee.h"
#include "SolveBy.h"
#include "TestBoard.h"

namespace
{

CTestBoard MicrobanLevel(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "/microban01_%04d.sok", number);
    CTestBoard board;
    std::string error;
    EXPECT_TRUE(LoadLevel(std::string(QUOVIX_MAPS_DIR) + name, board, error)) << error;
    return board;
}
} // namespace

// Microban I level 3 needs a box to leave a zone it entered: zone counters that follow the
// path instead of the position would report it unsolvable in the push-region modes.
TEST(Search, MicrobanLevel3InEveryMode)
{
    const CTestBoard board = MicrobanLevel(3);
    ASSERT_GT(board.m_nRows, 2);
    for (ESolveMode mode : ALL_SOLVE_MODES)
    {
        CSolver solver(board.Data(), board.m_nRows, board.m_nCols);
        CStep* steps = Solve(solver, mode);
        ASSERT_NE(steps, nullptr) << int(mode);
        const CReplay replay = ReplaySteps(board, steps);
        EXPECT_TRUE(replay.m_bLegal) << int(mode);
        EXPECT_TRUE(replay.m_bSolved) << int(mode);
        if (mode == ESolveMode::FewestPushes)
        {
            EXPECT_EQ(replay.m_nPushes, 13) << "the level's fewest pushes";
        }
        if (mode == ESolveMode::FewestMoves)
        {
            EXPECT_LE(replay.m_nMoves, 41) << "the published solution's length";
        }
        EXPECT_EQ(solver.GetStopReason(), EStopReason::None);
        CStepChain(steps).Reset();
    }
}

TEST(Search, AlreadySolvedOrBoxlessBoardsGiveNoSolutionInEveryMode)
{
    for (const auto& lines : {std::vector<std::string>{"######", "#@ * #", "######"},
                              std::vector<std::string>{"#####", "#@  #", "#####"}})
    {
        const CTestBoard board = BoardFromText(lines);
        for (ESolveMode mode : ALL_SOLVE_MODES)
        {
            CSolver solver(board.Data(), board.m_nRows, board.m_nCols);
            EXPECT_EQ(Solve(solver, mode), nullptr);
            EXPECT_EQ(solver.GetNodesExpanded(), 0u);
        }
    }
}

TEST(Search, OnePushFromSolvedEndsAtGenerationOrAtRemoval)
{
    const CTestBoard board = BoardFromText({"######", "#@$. #", "######"});
    for (ESolveMode mode : ALL_SOLVE_MODES)
    {
        CSolver solver(board.Data(), board.m_nRows, board.m_nCols);
        CStep* steps = Solve(solver, mode);
        ASSERT_NE(steps, nullptr);
        EXPECT_EQ(steps->m_push, 1);
        EXPECT_EQ(steps->m_dx, 1);
        EXPECT_EQ(steps->m_pNext, nullptr) << "the man already stands behind the box";
        EXPECT_EQ(solver.GetNodesExpanded(), 1u);
        // The goal child is filed only where the goal test waits for its removal.
        EXPECT_EQ(solver.GetNodesStored(), mode == ESolveMode::FewestMoves ? 2u : 1u);
        CStepChain(steps).Reset();
    }
}

TEST(Search, ZoneAnalysisRejectionGivesNoSolution)
{
    const CTestBoard board = BoardFromText({"######", "#$  .#", "#  @ #", "######"});
    CSolver solver(board.Data(), board.m_nRows, board.m_nCols);
    EXPECT_EQ(solver.SolveFewestPushes(), nullptr);
    EXPECT_EQ(solver.GetNodesStored(), 0u);
}

TEST(Search, UnsolvableLevelRunsTheOpenListEmpty)
{
    // Each box alone could reach either goal, but the nearer box blocks the other.
    const CTestBoard board = BoardFromText({"#######", "#..$$@#", "#######"});
    for (ESolveMode mode : ALL_SOLVE_MODES)
    {
        CSolver solver(board.Data(), board.m_nRows, board.m_nCols);
        EXPECT_EQ(Solve(solver, mode), nullptr);
        EXPECT_EQ(solver.GetStopReason(), EStopReason::None);
        EXPECT_EQ(solver.GetNodesExpanded(), 1u) << "no push is possible from the start";
        EXPECT_EQ(solver.m_nMinBucket, BUCKET_COUNT);
        EXPECT_EQ(solver.m_nMaxBucket, 0);
    }
}

class StopRule : public ::testing::TestWithParam<ESolveMode>
{
protected:
    CTestBoard m_board = MicrobanLevel(3);
};

TEST_P(StopRule, NodeBudgetStopsAfterThatManyExpansions)
{
    CSolver solver(m_board.Data(), m_board.m_nRows, m_board.m_nCols);
    CSearchProgress progress;
    CSearchLimits limits;
    limits.m_nMaxNodes = 5;
    limits.m_pProgress = &progress;
    solver.SetLimits(limits);
    EXPECT_EQ(Solve(solver, GetParam()), nullptr);
    EXPECT_EQ(solver.GetStopReason(), EStopReason::Budget);
    EXPECT_EQ(solver.GetNodesExpanded(), 5u);
    EXPECT_EQ(progress.m_nExpanded.load(), 5u);
    EXPECT_EQ(progress.m_nStored.load(), solver.GetNodesStored());
    EXPECT_GT(solver.GetNodesStored(), 5u);
}

TEST_P(StopRule, MemoryBudgetCountsTheBytesOfStoredNodes)
{
    CSolver probe(m_board.Data(), m_board.m_nRows, m_board.m_nCols);
    probe.PrepareZones();
    const size_t nNodeBytes = CSearchNode::Bytes(probe.m_nBoxes);

    CSolver solver(m_board.Data(), m_board.m_nRows, m_board.m_nCols);
    CSearchLimits limits;
    limits.m_nMaxBytes = 10 * nNodeBytes;
    solver.SetLimits(limits);
    EXPECT_EQ(Solve(solver, GetParam()), nullptr);
    EXPECT_EQ(solver.GetStopReason(), EStopReason::Budget);
    EXPECT_GT(solver.GetNodesStored() * nNodeBytes, limits.m_nMaxBytes);
    EXPECT_GT(solver.GetNodesExpanded(), 0u);
}

// A cancel already raised is heard while the push-distance table is built, before any node.
TEST_P(StopRule, CancelFlagStopsBeforeAnyNode)
{
    CSolver solver(m_board.Data(), m_board.m_nRows, m_board.m_nCols);
    std::atomic<bool> cancel{true};
    CSearchLimits limits;
    limits.m_pCancel = &cancel;
    solver.SetLimits(limits);
    EXPECT_EQ(Solve(solver, GetParam()), nullptr);
    EXPECT_EQ(solver.GetStopReason(), EStopReason::Cancelled);
    EXPECT_EQ(solver.GetNodesExpanded(), 0u);
    EXPECT_EQ(solver.GetNodesStored(), 0u);
}

TEST_P(StopRule, LimitsThatDoNotFireChangeNothing)
{
    CSolver plain(m_board.Data(), m_board.m_nRows, m_board.m_nCols);
    CStep* expected = Solve(plain, GetParam());

    CSolver limited(m_board.Data(), m_board.m_nRows, m_board.m_nCols);
    std::atomic<bool> cancel{false};
    CSearchProgress progress;
    CSearchLimits limits;
    limits.m_nMaxNodes = 1000000;
    limits.m_nMaxBytes = 1u << 30;
    limits.m_pCancel = &cancel;
    limits.m_pProgress = &progress;
    limited.SetLimits(limits);
    CStep* steps = Solve(limited, GetParam());

    EXPECT_EQ(limited.GetStopReason(), EStopReason::None);
    EXPECT_EQ(limited.GetNodesExpanded(), plain.GetNodesExpanded());
    EXPECT_EQ(progress.m_nExpanded.load(), plain.GetNodesExpanded());
    const CStep* a = expected;
    const CStep* b = steps;
    for (; a != nullptr && b != nullptr; a = a->m_pNext, b = b->m_pNext)
        ASSERT_TRUE(a->m_dy == b->m_dy && a->m_dx == b->m_dx && a->m_push == b->m_push);
    EXPECT_TRUE(a == nullptr && b == nullptr);
    CStepChain(expected).Reset();
    CStepChain(steps).Reset();
}

INSTANTIATE_TEST_SUITE_P(Modes, StopRule, ::testing::ValuesIn(ALL_SOLVE_MODES),
                         [](const ::testing::TestParamInfo<ESolveMode>& info) {
                             return std::string(SolveModeName(info.param));
                         });
