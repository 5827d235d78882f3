#include "strong/Search.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "strong/Board.h"
#include "strong/PullSearch.h"
#include "strong/PushSearch.h"

CSolveResult SolveStrong(const uint8_t* board, int8_t rows, int8_t cols,
                         const CSearchLimits& limits, const CStrongOptions& options)
{
    const CStrongBoard analysed(board, rows, cols);
    if (!analysed.IsWellFormed())
        return {};
    // The searches in turn, each begun anew and given its positions; the last takes the rest.
    // Advice counts only where detours order the search.
    struct CTurn
    {
        CStrongAdvice advice;
        uint64_t nodes;
        bool bPulls = false;     // the search backwards from the solved position instead
        bool bByFeatures = false; // that search in groups of like features
    };
    std::vector<CTurn> turns;
    if (!options.m_bCarry || !options.m_bDetours)
        turns.push_back({{}, 0});
    else
    {
        if (options.m_nFirstSearchNodes)
            turns.push_back({{}, options.m_nFirstSearchNodes});
        if (options.m_bPullFeatures && options.m_nPullFeatureNodes && analysed.GoalsSplitFloor())
            turns.push_back({{}, options.m_nPullFeatureNodes, true, true});
        if (options.m_bInOrder && options.m_nInOrderNodes)
            turns.push_back({{.m_bCarry = true, .m_bLinks = options.m_bRooms, .m_bInOrder = true},
                             options.m_nInOrderNodes});
        if (options.m_bEstimate && options.m_nEstimateNodes)
            turns.push_back({{.m_bEstimateOnly = true, .m_bMovable = !options.m_bRooms, .m_bLinks = options.m_bRooms},
                             options.m_nEstimateNodes});
        if (options.m_bPulls && options.m_nPullNodes)
            turns.push_back({{}, options.m_nPullNodes, true});
        const size_t main = turns.size();
        turns.push_back({{.m_bCarry = true, .m_bDetoursOnly = options.m_bProbes, .m_bInOrder = options.m_bInOrder},
                         options.m_nMainSearchNodes});
        if (options.m_bProbes && options.m_nProbeNodes)
            turns.push_back({{.m_bCarry = true, .m_bToward = true}, options.m_nProbeNodes});
        if (options.m_bProbes && options.m_nPlainProbeNodes)
            turns.push_back({{.m_bCarry = true, .m_bToward = true, .m_bDetoursOnly = true, .m_bPlan = false},
                             options.m_nPlainProbeNodes});
        // Grouped by the goals filled and the parts of the floor alone: split further by the
        // boxes free to move, the part left to solve takes too many turns (XSokoban 23 does not
        // fall in 2 million positions).
        if (options.m_bGoalCuts && options.m_bMacros && options.m_nGoalCutNodes)
            turns.push_back({{.m_bCarry = true, .m_bDetoursOnly = true, .m_bMovable = false, .m_bGoalCuts = true},
                             options.m_nGoalCutNodes});
        // Where searches follow it, the main search takes the rest, begun anew: alone, it solves
        // far more classic levels in a fixed time than the plain probe, and but one fewer than
        // the search in order.
        if (turns.size() > main + 1)
            turns.push_back(turns[main]);
    }
    CStrongDeadlocks deadlocks(analysed);
    CSolveResult result;
    for (size_t turn = 0;; ++turn)
    {
        const CTurn& search = turns[turn];
        CSearchLimits turnLimits = limits;
        const uint64_t end = result.m_nExpanded + search.nodes;
        const bool bHandsOver =
            turn + 1 < turns.size() && (!limits.m_nMaxNodes || end < limits.m_nMaxNodes);
        if (bHandsOver)
            turnLimits.m_nMaxNodes = end;
        // The search backwards asks no deadlock test, but what the tests keep for the searches
        // after it holds its memory meanwhile.
        if (search.bPulls && turnLimits.m_nMaxBytes)
            turnLimits.m_nMaxBytes -= std::min<size_t>(turnLimits.m_nMaxBytes - 1, deadlocks.Bytes());
        result = search.bPulls
                     ? CStrongPullSearch(analysed, turnLimits, std::move(result), search.bByFeatures).Run()
                     : CStrongPushSearch(analysed, turnLimits, options, search.advice, std::move(result), deadlocks)
                           .Run();
        // Only a turn's own node budget hands over; a solution, a proof that there is none, a
        // cancel or the memory budget ends the whole. A search by goal cuts that runs out of
        // positions has proved nothing, and one of the main search always follows it.
        const bool bRanOut = !result.m_steps && result.m_eStopReason == EStopReason::None;
        if (search.advice.m_bGoalCuts && bRanOut)
            continue;
        if (!bHandsOver || result.m_steps || result.m_eStopReason != EStopReason::Budget ||
            result.m_nExpanded < end)
            return result;
    }
}
