#include "ExactCheck.h"

#include "BfsOracle.h"
#include "Lurd.h"
#include "Referee.h"
#include "Solver.h"

namespace
{
CSolveResult Solve(const CTestBoard& level, ESolveMode mode, uint64_t maxNodes, const CExactDeadlockTests& tests)
{
    CSolver solver(level.Data(), level.m_nRows, level.m_nCols);
    CSearchLimits limits;
    limits.m_nMaxNodes = maxNodes;
    return solver.Solve(mode, limits, tests);
}
} // namespace

std::string CheckExactAnswer(const CTestBoard& level, ESolveMode mode, uint64_t maxNodes, size_t oracleStates)
{
    const CSolveResult result = Solve(level, mode, maxNodes, {});
    const CSolveResult plain = Solve(level, mode, maxNodes, {false, false, false, false});
    if (plain.m_eStopReason == EStopReason::None)
    {
        if (result.m_eStopReason != EStopReason::None)
            return "stopped, where the search without the dead-position tests finishes";
        if (result.m_nExpanded > plain.m_nExpanded)
            return "more nodes than without the dead-position tests: " + std::to_string(result.m_nExpanded) +
                   " against " + std::to_string(plain.m_nExpanded);
        const std::string lurd = result.m_steps ? LurdOfSteps(StepsOfChain(result.m_steps.First())) : "none";
        const std::string plainLurd = plain.m_steps ? LurdOfSteps(StepsOfChain(plain.m_steps.First())) : "none";
        if (lurd != plainLurd)
            return "answer " + lurd + ", but " + plainLurd + " without the dead-position tests";
    }
    if (!result.m_steps)
        return "";
    const CReplay replay = ReplaySteps(level, result.m_steps.First());
    if (!replay.m_bLegal)
        return "illegal step: " + replay.m_strError;
    if (!replay.m_bSolved)
        return "the steps leave a box off its goal";
    if (mode == ESolveMode::Any)
        return "";
    const bool bMoves = mode == ESolveMode::FewestMoves;
    const COracleResult oracle =
        bMoves ? FewestMovesByBfs(level, oracleStates) : FewestPushesByBfs(level, oracleStates);
    const int cost = bMoves ? replay.m_nMoves : replay.m_nPushes;
    if (oracle.m_eOutcome == EOracleOutcome::Unsolvable ||
        (oracle.m_eOutcome == EOracleOutcome::Solved && cost < oracle.m_nCost))
        return "a solution of " + std::to_string(cost) + (bMoves ? " moves" : " pushes") +
               " that breadth-first search does not find";
    return "";
}
