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
    std::vector<const CStrongSearchRow*> turns;
    for (const CStrongSearchRow& row : options.m_schedule)
        if (row.m_eCondition == EStrongCondition::Always || analysed.GoalsSplitFloor())
            turns.push_back(&row);
    CSolveResult result;
    // No search ran, so nothing is proved.
    if (turns.empty())
    {
        result.m_eStopReason = EStopReason::Budget;
        return result;
    }
    CStrongDeadlocks deadlocks(analysed);
    for (size_t turn = 0; turn < turns.size(); ++turn)
    {
        const CStrongSearchRow& search = *turns[turn];
        CSearchLimits turnLimits = limits;
        const uint64_t end = result.m_nExpanded + search.m_nShare;
        const bool bHandsOver = turn + 1 < turns.size() && (!limits.m_nMaxNodes || end < limits.m_nMaxNodes);
        if (bHandsOver)
            turnLimits.m_nMaxNodes = end;
        const bool bPulls = search.m_eKind != EStrongSearchKind::Pushes;
        // The search backwards asks no deadlock test, but what the tests keep for the searches
        // after it holds its memory meanwhile.
        if (bPulls && turnLimits.m_nMaxBytes)
            turnLimits.m_nMaxBytes -= std::min<size_t>(turnLimits.m_nMaxBytes - 1, deadlocks.Bytes());
        result = bPulls ? CStrongPullSearch(analysed, turnLimits, std::move(result),
                                            search.m_eKind == EStrongSearchKind::PullsByFeatures)
                              .Run()
                        : CStrongPushSearch(analysed, turnLimits, options.m_techniques, search.m_advice,
                                            std::move(result), deadlocks)
                              .Run();
        // Only a turn's own node budget hands over; a solution, a proof that there is none, a
        // cancel or the memory budget ends the whole. A search by goal cuts that runs out of
        // positions has proved nothing: the next search goes on, and where none is left, the
        // search stopped short of an answer.
        const bool bRanOut = !result.m_steps && result.m_eStopReason == EStopReason::None;
        if (search.m_advice.m_bGoalCuts && bRanOut)
        {
            result.m_eStopReason = EStopReason::Budget;
            continue;
        }
        if (!bHandsOver || result.m_steps || result.m_eStopReason != EStopReason::Budget ||
            result.m_nExpanded < end)
            return result;
    }
    return result;
}
