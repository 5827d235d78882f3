#include "StrongCheck.h"

#include "BfsOracle.h"
#include "Referee.h"

std::vector<CStrongCheckWay> StrongCheckWays()
{
    std::vector<CStrongCheckWay> ways{{"as it comes", {}}};
    CStrongOptions early;
    for (CStrongSearchRow& row : early.m_schedule)
        row.m_nShare = 1;
    ways.push_back({"handed over early", early});
    const CStrongSchedule rows = StrongSchedule();
    for (size_t k = 0; k < rows.size(); ++k)
    {
        CStrongOptions alone;
        alone.m_schedule = {rows[k]};
        if (rows[k].m_advice.m_bGoalCuts && k + 1 < rows.size())
            alone.m_schedule.push_back(rows[k + 1]);
        ways.push_back({std::string(rows[k].m_pName) + " alone", alone});
    }
    // Side by side, each search beside the schedule handing over after its first few positions
    // too, so that a level small enough for the first search still meets them all.
    ways.push_back({"on four threads", early, 4});
    return ways;
}

std::string CheckStrongAnswer(const CTestBoard& level, uint64_t maxNodes, size_t oracleStates,
                              const CStrongOptions& options, unsigned threads)
{
    CSearchLimits limits;
    limits.m_nMaxNodes = maxNodes;
    limits.m_nThreads = threads;
    const CSolveResult result = SolveStrong(level.m_cells.data(), static_cast<int8_t>(level.m_nRows),
                                             static_cast<int8_t>(level.m_nCols), limits, options);
    if (result.m_steps)
    {
        const CReplay replay = ReplaySteps(level, result.m_steps.First());
        if (!replay.m_bLegal)
            return "illegal step: " + replay.m_strError;
        return replay.m_bSolved ? "" : "the steps leave a box off its goal";
    }
    if (result.m_eStopReason != EStopReason::None)
        return "";
    const COracleResult oracle = FewestPushesByBfs(level, oracleStates);
    if (oracle.m_eOutcome == EOracleOutcome::Solved && oracle.m_nCost > 0)
        return "no solution claimed, but " + std::to_string(oracle.m_nCost) + " pushes solve it";
    return "";
}
