// Every Microban I level in every mode, end to end: the steps the solver hands back must replay
// legally to a solved board, and the fewest-pushes and fewest-moves answers must equal what a
// plain breadth-first search finds, on every level where that search finishes in its budget.
// A level the solver gives up on within its node budget is skipped; a "no solution" that was
// not a stop is a failure, since the shipped solution shows every one of these levels solvable.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>

#include "BfsOracle.h"
#include "Referee.h"
#include "Solver.h"
#include "TestBoard.h"

namespace
{

// Expanded nodes per search: enough for most of the collection, small enough that the whole
// suite stays within minutes, also under the sanitizers.
constexpr uint64_t SOLVER_NODE_BUDGET = 20000;
// States per breadth-first search.
constexpr size_t ORACLE_STATE_BUDGET = 300000;

constexpr int MICROBAN_I_LEVELS = 155;

std::string LevelName(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "microban01_%04d", number);
    return name;
}

const char* OutcomeName(EOracleOutcome outcome)
{
    switch (outcome)
    {
    case EOracleOutcome::Solved: return "solved";
    case EOracleOutcome::Unsolvable: return "unsolvable";
    case EOracleOutcome::OverBudget: return "over its budget";
    }
    return "";
}

class MicrobanI : public testing::TestWithParam<std::tuple<int, ESolveMode>>
{
};

TEST_P(MicrobanI, SolutionIsLegalAndOptimal)
{
    const auto [number, mode] = GetParam();
    const std::string path = std::string(QUOVIX_MAPS_DIR) + "/" + LevelName(number);
    if (!std::filesystem::exists(path + ".sok"))
        GTEST_SKIP() << path << ".sok is not installed";
    CTestBoard level;
    std::string error, lurd;
    ASSERT_TRUE(LoadLevel(path + ".sok", level, error)) << error;
    ASSERT_TRUE(ReadTextFile(path + ".sol", lurd));
    const CReplay shipped = ReplayLurd(level, lurd, ELurdCase::Ignored);
    ASSERT_TRUE(shipped.m_bLegal && shipped.m_bSolved) << "shipped solution: " << shipped.m_strError;

    CSolver solver(level.Data(), level.m_nRows, level.m_nCols);
    CSearchLimits limits;
    limits.m_nMaxNodes = SOLVER_NODE_BUDGET;
    const CSolveResult result = solver.Solve(mode, limits);
    const CReplay replay = ReplaySteps(level, result.m_steps.First());

    COracleResult oracle;
    const bool optimal = mode != ESolveMode::Any;
    if (optimal)
        oracle = mode == ESolveMode::FewestPushes ? FewestPushesByBfs(level, ORACLE_STATE_BUDGET)
                                                  : FewestMovesByBfs(level, ORACLE_STATE_BUDGET);
    const int shippedCost = mode == ESolveMode::FewestPushes ? shipped.m_nPushes : shipped.m_nMoves;
    if (optimal)
    {
        // The oracle is held to the shipped solution first: it may not claim more or nothing.
        EXPECT_NE(oracle.m_eOutcome, EOracleOutcome::Unsolvable);
        if (oracle.m_eOutcome == EOracleOutcome::Solved)
        {
            EXPECT_LE(oracle.m_nCost, shippedCost);
        }
    }

    if (!result.m_steps)
    {
        if (result.m_eStopReason == EStopReason::None)
            ADD_FAILURE() << "no solution, though the shipped one solves it in " << shipped.m_nPushes
                          << " pushes and " << shipped.m_nMoves << " moves; breadth-first search: "
                          << OutcomeName(oracle.m_eOutcome) << " " << oracle.m_nCost;
        else
            GTEST_SKIP() << "node budget reached after " << result.m_nExpanded
                         << " expanded nodes";
        return;
    }
    EXPECT_TRUE(replay.m_bLegal) << replay.m_strError;
    EXPECT_TRUE(replay.m_bSolved);
    if (optimal && oracle.m_eOutcome == EOracleOutcome::Solved)
    {
        EXPECT_EQ(mode == ESolveMode::FewestPushes ? replay.m_nPushes : replay.m_nMoves,
                  oracle.m_nCost)
            << "solution of " << replay.m_nPushes << " pushes and " << replay.m_nMoves << " moves";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, MicrobanI,
    testing::Combine(testing::Range(1, MICROBAN_I_LEVELS + 1), testing::ValuesIn(ALL_SOLVE_MODES)),
    [](const testing::TestParamInfo<MicrobanI::ParamType>& info)
    { return LevelName(std::get<0>(info.param)) + "_" + SolveModeName(std::get<1>(info.param)); });

} // namespace
