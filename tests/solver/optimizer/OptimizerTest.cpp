// The optimizer against the referee and the breadth-first optimum: small random levels and
// Microban I's first levels, each handed a random poor solution; and the answers to a solution
// that does not solve, and to a cancel.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "OptimizerCheck.h"
#include "Referee.h"
#include "StrongCheck.h"
#include "TestBoard.h"
#include "optimizer/Optimizer.h"

namespace
{
CStepChain StepsOf(const std::string& lurd)
{
    CStep* first = nullptr;
    CStep** link = &first;
    // A capital pushes; the board is not consulted, so illegal steps come through as written.
    for (char letter : lurd)
    {
        const char lower = char(letter | 0x20);
        const int8_t dy = lower == 'u' ? -1 : lower == 'd' ? 1 : 0;
        const int8_t dx = lower == 'l' ? -1 : lower == 'r' ? 1 : 0;
        *link = new CStep{dy, dx, uint8_t(letter == lower ? 0 : 1), nullptr};
        link = &(*link)->m_pNext;
    }
    return CStepChain(first);
}

const std::vector<std::string> CORRIDOR = {
    "#######",
    "#@ $ .#",
    "#######",
};
} // namespace

TEST(Optimizer, RandomSmallLevelsReachTheOptimum)
{
    std::mt19937 random(45);
    int checked = 0;
    for (int attempt = 0; attempt < 3000; ++attempt)
    {
        std::vector<uint8_t> bytes(64);
        for (uint8_t& byte : bytes)
            byte = uint8_t(random());
        CTestBoard level;
        std::string error;
        if (!BoardFromLevelText(SmallLevelText(bytes.data(), bytes.size()), level, error))
            continue;
        const CStepChain solution = RandomSolution(level, random());
        if (!solution)
            continue;
        ++checked;
        EXPECT_EQ(CheckOptimizerAnswers(level, solution.First(), 2000000), "")
            << SmallLevelText(bytes.data(), bytes.size());
    }
    EXPECT_GT(checked, 50);
}

TEST(Optimizer, MicrobanLevelsReachTheOptimum)
{
    for (int number = 1; number <= 20; ++number)
    {
        char path[256];
        std::snprintf(path, sizeof path, "%s/microban01_%04d.sok", QUOVIX_MAPS_DIR, number);
        const CTestBoard level = LoadLevel(path);
        ASSERT_GT(level.m_nRows, 0) << path;
        const CStepChain solution = RandomSolution(level, uint32_t(number));
        ASSERT_TRUE(solution) << path;
        EXPECT_EQ(CheckOptimizerAnswers(level, solution.First(), 5000000), "") << path;
    }
}

TEST(Optimizer, StretchesOnThreadsStayLegalAndNeverWorse)
{
    // On four threads the line is cut into stretches searched apart: each better stretch must
    // still join its neighbours into a legal solution.
    for (int number = 1; number <= 12; ++number)
    {
        char path[256];
        std::snprintf(path, sizeof path, "%s/microban01_%04d.sok", QUOVIX_MAPS_DIR, number);
        const CTestBoard level = LoadLevel(path);
        ASSERT_GT(level.m_nRows, 0) << path;
        const CStepChain solution = RandomSolution(level, uint32_t(100 + number));
        ASSERT_TRUE(solution) << path;
        const CReplay given = ReplaySteps(level, solution.First());
        for (EOptimizeMetric metric : {EOptimizeMetric::Moves, EOptimizeMetric::Pushes})
        {
            const COptimizeResult result =
                OptimizeSolution(level.Data(), level.m_nRows, level.m_nCols, solution.First(), metric, 4, {});
            const CReplay replay = ReplaySteps(level, result.m_steps.First());
            EXPECT_TRUE(replay.m_bLegal && replay.m_bSolved) << path << ": " << replay.m_strError;
            EXPECT_LE(CostKey(metric, replay.m_nMoves, replay.m_nPushes),
                      CostKey(metric, given.m_nMoves, given.m_nPushes))
                << path;
            EXPECT_EQ(uint64_t(replay.m_nMoves), result.m_nMoves) << path;
        }
    }
}

TEST(Optimizer, SaysWhyAStepListIsNoSolution)
{
    const CTestBoard level = BoardFromText(CORRIDOR);
    struct CCase
    {
        const char* m_pLurd;
        ELineCheck m_eCheck;
        int m_nBadStep;
    };
    const CCase cases[] = {
        {"rRR", ELineCheck::Solves, -1},
        {"rR", ELineCheck::Unsolved, -1},
        {"rRRR", ELineCheck::IllegalStep, 3}, // pushes the box into the wall
        {"l", ELineCheck::IllegalStep, 0},    // walks into a wall
        {"rr", ELineCheck::IllegalStep, 1},   // walks into the box unmarked
        {"R", ELineCheck::IllegalStep, 0},    // a push with no box
    };
    for (const CCase& test : cases)
    {
        const CStepChain steps = StepsOf(test.m_pLurd);
        const COptimizeResult result = OptimizeSolution(level.Data(), level.m_nRows, level.m_nCols,
                                                        steps.First(), EOptimizeMetric::Moves, 1, {});
        EXPECT_EQ(result.m_eInput, test.m_eCheck) << test.m_pLurd;
        EXPECT_EQ(result.m_nBadStep, test.m_nBadStep) << test.m_pLurd;
        EXPECT_EQ(bool(result.m_steps), test.m_eCheck == ELineCheck::Solves) << test.m_pLurd;
    }
}

TEST(Optimizer, CancelReturnsTheSolutionGivenWithShortestWalks)
{
    // Cancelled before it starts, the optimizer hands back the line it was given, each walk
    // made shortest.
    const CTestBoard level = BoardFromText({
        "########",
        "#@ $  .#",
        "#      #",
        "########",
    });
    const CStepChain steps = StepsOf("drulrRRR");
    std::atomic<bool> cancel{true};
    CSearchLimits limits;
    limits.m_pCancel = &cancel;
    for (unsigned threads : {1u, 4u})
    {
        const COptimizeResult result = OptimizeSolution(level.Data(), level.m_nRows, level.m_nCols, steps.First(),
                                                        EOptimizeMetric::Moves, threads, limits);
        EXPECT_EQ(result.m_eStopReason, EStopReason::Cancelled);
        const CReplay replay = ReplaySteps(level, result.m_steps.First());
        EXPECT_TRUE(replay.m_bLegal && replay.m_bSolved);
        EXPECT_EQ(replay.m_nMoves, 4);
        EXPECT_EQ(replay.m_nPushes, 3);
    }
}
