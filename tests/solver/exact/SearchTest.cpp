// The search in its three modes, end to end, and the stop rule.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "Referee.h"
#include "Solver.h"
#include "TestBoard.h"

namespace
{
std::string LevelPath(const char* collection, int number)
{
    char name[48];
    std::snprintf(name, sizeof name, "/%s%04d.sok", collection, number);
    return std::string(QUOVIX_MAPS_DIR) + name;
}

std::string MicrobanPath(int number)
{
    return LevelPath("microban01_", number);
}

std::string ModeName(const ::testing::TestParamInfo<ESolveMode>& info)
{
    return SolveModeName(info.param);
}

bool SameSteps(const CStep* a, const CStep* b)
{
    for (; a != nullptr && b != nullptr; a = a->m_pNext, b = b->m_pNext)
        if (a->m_dy != b->m_dy || a->m_dx != b->m_dx || a->m_push != b->m_push)
            return false;
    return a == nullptr && b == nullptr;
}
} // namespace

// Microban I level 3 needs a box to leave a zone it entered: zone counters that follow the
// path instead of the position would report it unsolvable in the push-region modes.
TEST(Search, MicrobanLevel3InEveryMode)
{
    const CTestBoard board = LoadLevel(MicrobanPath(3));
    ASSERT_GT(board.m_nRows, 2);
    for (ESolveMode mode : ALL_SOLVE_MODES)
    {
        CSolver solver(board.Data(), board.m_nRows, board.m_nCols);
        const CSolveResult result = solver.Solve(mode);
        ASSERT_TRUE(result.m_steps) << SolveModeName(mode);
        const CReplay replay = ReplaySteps(board, result.m_steps.First());
        EXPECT_TRUE(replay.m_bLegal) << SolveModeName(mode);
        EXPECT_TRUE(replay.m_bSolved) << SolveModeName(mode);
        if (mode == ESolveMode::FewestPushes)
        {
            EXPECT_EQ(replay.m_nPushes, 13) << "the level's fewest pushes";
        }
        if (mode == ESolveMode::FewestMoves)
        {
            EXPECT_LE(replay.m_nMoves, 41) << "the published solution's length";
        }
        EXPECT_EQ(result.m_eStopReason, EStopReason::None);
    }
}

TEST(Search, AlreadySolvedBoxlessOrDeclinedBoardsGiveNoSolutionInEveryMode)
{
    std::vector<std::string> many = {"############################"};
    for (int r = 0; r < 10; ++r)
        many.push_back("#$.$.$.$.$.$.$.$.$.$.$.$.$.#"); // 130 boxes: more than a signed byte counts
    many.push_back("#@                         #");
    many.push_back("############################");
    for (const auto& lines : {std::vector<std::string>{"######", "#@ * #", "######"},
                              std::vector<std::string>{"#####", "#@  #", "#####"},
                              std::vector<std::string>{"######", "#@$..#", "######"}, many})
    {
        const CTestBoard board = BoardFromText(lines);
        for (ESolveMode mode : ALL_SOLVE_MODES)
        {
            CSolver solver(board.Data(), board.m_nRows, board.m_nCols);
            const CSolveResult result = solver.Solve(mode);
            EXPECT_FALSE(result.m_steps);
            EXPECT_EQ(result.m_eStopReason, EStopReason::None);
            EXPECT_EQ(result.m_nExpanded, 0u);
            EXPECT_EQ(result.m_nStored, 0u);
        }
    }
}

TEST(Search, OnePushFromSolvedEndsAtGenerationOrAtRemoval)
{
    const CTestBoard board = BoardFromText({"######", "#@$. #", "######"});
    for (ESolveMode mode : ALL_SOLVE_MODES)
    {
        CSolver solver(board.Data(), board.m_nRows, board.m_nCols);
        const CSolveResult result = solver.Solve(mode);
        const CStep* steps = result.m_steps.First();
        ASSERT_NE(steps, nullptr);
        EXPECT_EQ(steps->m_push, 1);
        EXPECT_EQ(steps->m_dx, 1);
        EXPECT_EQ(steps->m_pNext, nullptr) << "the man already stands behind the box";
        EXPECT_EQ(result.m_nExpanded, 1u);
        // The goal child is filed only where the goal test waits for its removal.
        EXPECT_EQ(result.m_nStored, mode == ESolveMode::FewestMoves ? 2u : 1u);
    }
}

TEST(Search, ZoneAnalysisRejectionGivesNoSolution)
{
    const CTestBoard board = BoardFromText({"######", "#$  .#", "#  @ #", "######"});
    const CSolveResult result = CSolver(board.Data(), board.m_nRows, board.m_nCols).Solve(ESolveMode::FewestPushes);
    EXPECT_FALSE(result.m_steps);
    EXPECT_EQ(result.m_nStored, 0u);
}

TEST(Search, UnsolvableLevelRunsTheOpenListEmpty)
{
    // Each box alone could reach either goal, but the nearer box blocks the other.
    const CTestBoard board = BoardFromText({"#######", "#..$$@#", "#######"});
    for (ESolveMode mode : ALL_SOLVE_MODES)
    {
        const CSolveResult result = CSolver(board.Data(), board.m_nRows, board.m_nCols).Solve(mode);
        EXPECT_FALSE(result.m_steps);
        EXPECT_EQ(result.m_eStopReason, EStopReason::None);
        EXPECT_EQ(result.m_nExpanded, 1u) << "no push is possible from the start";
    }
}

// Each solver owns all its state: two running at once on two threads give the answers that
// each gives alone.
TEST(Search, TwoSolversOnTwoThreadsGiveTheirOwnAnswers)
{
    const CTestBoard first = LoadLevel(MicrobanPath(5));
    const CTestBoard second = LoadLevel(MicrobanPath(12));
    CSolveResult alone[2];
    alone[0] = CSolver(first.Data(), first.m_nRows, first.m_nCols).Solve(ESolveMode::FewestMoves);
    alone[1] = CSolver(second.Data(), second.m_nRows, second.m_nCols).Solve(ESolveMode::FewestPushes);
    ASSERT_TRUE(alone[0].m_steps && alone[1].m_steps);

    CSolveResult together[2];
    std::thread a([&] { together[0] = CSolver(first.Data(), first.m_nRows, first.m_nCols).Solve(ESolveMode::FewestMoves); });
    std::thread b([&] { together[1] = CSolver(second.Data(), second.m_nRows, second.m_nCols).Solve(ESolveMode::FewestPushes); });
    a.join();
    b.join();
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(SameSteps(together[i].m_steps.First(), alone[i].m_steps.First())) << i;
        EXPECT_EQ(together[i].m_nExpanded, alone[i].m_nExpanded) << i;
    }
}

// A push that leaves only boxes on goals frozen is no deadlock, though a free box off its goal
// stands next to the pushed one: the first push onto the goal above the man must be allowed.
TEST(Search, PushOntoAGoalBesideAFreeBoxOffItsGoalIsAllowedInEveryMode)
{
    const CTestBoard board = BoardFromText({
        "#######",
        "###.###",
        "#  $.*#",
        "#   $ #",
        "#   @ #",
        "#######",
    });
    for (ESolveMode mode : ALL_SOLVE_MODES)
    {
        const CSolveResult result = CSolver(board.Data(), board.m_nRows, board.m_nCols).Solve(mode);
        const CReplay replay = ReplaySteps(board, result.m_steps.First());
        EXPECT_TRUE(replay.m_bLegal && replay.m_bSolved) << SolveModeName(mode);
        EXPECT_EQ(replay.m_nPushes, 2) << SolveModeName(mode);
        EXPECT_EQ(replay.m_nMoves, 3) << SolveModeName(mode) << ": up, left, up is the optimum";
    }
}

class StopRule : public ::testing::TestWithParam<ESolveMode>
{
protected:
    CTestBoard m_board = LoadLevel(MicrobanPath(3));
};

TEST_P(StopRule, NodeBudgetStopsAfterThatManyExpansions)
{
    CSearchProgress progress;
    CSearchLimits limits;
    limits.m_nMaxNodes = 5;
    limits.m_pProgress = &progress;
    const CSolveResult result = CSolver(m_board.Data(), m_board.m_nRows, m_board.m_nCols).Solve(GetParam(), limits);
    EXPECT_FALSE(result.m_steps);
    EXPECT_EQ(result.m_eStopReason, EStopReason::Budget);
    EXPECT_EQ(result.m_nExpanded, 5u);
    EXPECT_EQ(progress.m_nExpanded.load(), 5u);
    EXPECT_EQ(progress.m_nStored.load(), result.m_nStored);
    EXPECT_GT(result.m_nStored, 5u);
}

TEST_P(StopRule, MemoryBudgetCountsTheBytesOfTheNodeStore)
{
    CSearchLimits limits;
    limits.m_nMaxBytes = 1;
    const CSolveResult result = CSolver(m_board.Data(), m_board.m_nRows, m_board.m_nCols).Solve(GetParam(), limits);
    EXPECT_FALSE(result.m_steps);
    EXPECT_EQ(result.m_eStopReason, EStopReason::Budget);
    EXPECT_GT(result.m_nPeakBytes, limits.m_nMaxBytes);
    EXPECT_EQ(result.m_nExpanded, 0u) << "the start node alone is over the budget";
}

// A cancel already raised is heard while the push-distance table is built, before any node.
TEST_P(StopRule, CancelFlagStopsBeforeAnyNode)
{
    std::atomic<bool> cancel{true};
    CSearchLimits limits;
    limits.m_pCancel = &cancel;
    const CSolveResult result = CSolver(m_board.Data(), m_board.m_nRows, m_board.m_nCols).Solve(GetParam(), limits);
    EXPECT_FALSE(result.m_steps);
    EXPECT_EQ(result.m_eStopReason, EStopReason::Cancelled);
    EXPECT_EQ(result.m_nExpanded, 0u);
    EXPECT_EQ(result.m_nStored, 0u);
}

TEST_P(StopRule, LimitsThatDoNotFireChangeNothing)
{
    const CSolveResult plain = CSolver(m_board.Data(), m_board.m_nRows, m_board.m_nCols).Solve(GetParam());

    std::atomic<bool> cancel{false};
    CSearchProgress progress;
    CSearchLimits limits;
    limits.m_nMaxNodes = 1000000;
    limits.m_nMaxBytes = 1u << 30;
    limits.m_pCancel = &cancel;
    limits.m_pProgress = &progress;
    const CSolveResult limited = CSolver(m_board.Data(), m_board.m_nRows, m_board.m_nCols).Solve(GetParam(), limits);

    EXPECT_EQ(limited.m_eStopReason, EStopReason::None);
    EXPECT_EQ(limited.m_nExpanded, plain.m_nExpanded);
    EXPECT_EQ(progress.m_nExpanded.load(), plain.m_nExpanded);
    EXPECT_TRUE(SameSteps(limited.m_steps.First(), plain.m_steps.First()));
}

// XSokoban level 10 takes the old engine minutes in its bound and its push-distance table. A
// cancel raised while the solver is deep in its work must end it with the cancel, and soon:
// how soon is the benchmark's to measure, not this test's.
TEST_P(StopRule, CancelDuringAHardLevelEndsTheSolveAsCancelled)
{
    const CTestBoard board = LoadLevel(LevelPath("xsokoban", 10));
    ASSERT_GT(board.m_nRows, 2);
    std::atomic<bool> cancel{false};
    CSearchLimits limits;
    limits.m_pCancel = &cancel;
    std::thread canceller([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel = true;
    });
    const CSolveResult result = CSolver(board.Data(), board.m_nRows, board.m_nCols).Solve(GetParam(), limits);
    canceller.join();
    EXPECT_FALSE(result.m_steps);
    EXPECT_EQ(result.m_eStopReason, EStopReason::Cancelled);
}

INSTANTIATE_TEST_SUITE_P(Modes, StopRule, ::testing::ValuesIn(ALL_SOLVE_MODES), ModeName);
