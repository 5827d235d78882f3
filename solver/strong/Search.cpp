#include "strong/Search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "strong/Board.h"
#include "strong/PullSearch.h"
#include "strong/PushSearch.h"

namespace
{
using CStrongTurns = std::vector<const CStrongSearchRow*>;

// The searches of turns from begin up to end one after the other, each given its share, the
// last of turns the rest; earlier: what this thread's searches before expanded and stored,
// counted on. The searches share the deadlock verdicts, which hold for the level.
CSolveResult RunInTurn(const CStrongBoard& board, const CSearchLimits& limits, const CStrongTechniques& techniques,
                       const CStrongTurns& turns, CStrongDeadlocks& deadlocks, CSolveResult earlier = {},
                       size_t begin = 0, size_t end = SIZE_MAX)
{
    CSolveResult result = std::move(earlier);
    // No search ran, so nothing is proved.
    result.m_eStopReason = EStopReason::Budget;
    for (size_t turn = begin; turn < std::min(end, turns.size()); ++turn)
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
        result = bPulls ? CStrongPullSearch(board, turnLimits, std::move(result),
                                            search.m_eKind == EStrongSearchKind::PullsByFeatures)
                              .Run()
                        : CStrongPushSearch(board, turnLimits, techniques, search.m_advice, std::move(result),
                                            deadlocks)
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

// The searches side by side on threads. The schedule's first search runs alone on the caller's
// thread, so that the small levels that fall within it get the same answer on any number of
// threads. Then the first thread runs the rest of the schedule in turn as one thread does, and
// each other takes the searches between the schedule's first and last, largest share first, and
// runs each alone to the end of its budget. The first answer, a solution or a proof that there is
// none, stops the others. The threads share the board's analysis, which no search changes; each
// keeps its own deadlock verdicts, as a search keeps its positions. The caller's thread hears the
// cancel flag and publishes the progress of all, every millisecond.
CSolveResult RaceInTurn(const CStrongBoard& board, const CSearchLimits& limits, const CStrongTechniques& techniques,
                        const CStrongTurns& turns, unsigned threads)
{
    CStrongTurns alone(turns.begin() + 1, turns.end() - 1);
    std::stable_sort(alone.begin(), alone.end(),
                     [](const CStrongSearchRow* a, const CStrongSearchRow* b) { return a->m_nShare > b->m_nShare; });
    std::atomic<bool> stop{false};
    std::atomic<size_t> nextAlone{0};
    std::vector<CSearchProgress> progress(threads);
    std::vector<CSolveResult> results(threads);
    std::mutex mutex;
    std::condition_variable finished;
    unsigned running = threads;
    int winner = -1;
    // The budgets are split between the threads, so that together they keep to the caller's: the
    // schedule, which alone solves the most, takes half, and the searches beside it share the rest.
    const auto split = [threads](uint64_t budget, unsigned k) -> uint64_t {
        if (budget == 0)
            return 0;
        return std::max<uint64_t>(1, k == 0 ? budget / 2 : budget / 2 / (threads - 1));
    };
    CSearchLimits scheduleLimits = limits;
    scheduleLimits.m_nMaxNodes = split(limits.m_nMaxNodes, 0);
    scheduleLimits.m_nMaxBytes = split(limits.m_nMaxBytes, 0);
    CStrongDeadlocks scheduleDeadlocks(board);
    CSolveResult first = RunInTurn(board, scheduleLimits, techniques, turns, scheduleDeadlocks, {}, 0, 1);
    if (first.m_steps || first.m_eStopReason != EStopReason::Budget || first.m_nExpanded < turns[0]->m_nShare)
        return first;
    const auto run = [&](unsigned k) {
        CSearchLimits own = k == 0 ? scheduleLimits : limits;
        own.m_nMaxNodes = split(limits.m_nMaxNodes, k);
        own.m_nMaxBytes = split(limits.m_nMaxBytes, k);
        own.m_pCancel = &stop;
        own.m_pProgress = &progress[k];
        CSolveResult& result = results[k];
        // A thread that runs no search has answered nothing.
        result.m_eStopReason = EStopReason::Budget;
        if (k == 0)
            result = RunInTurn(board, own, techniques, turns, scheduleDeadlocks, std::move(first), 1);
        else
            for (size_t next; !stop.load(std::memory_order_relaxed) && (next = nextAlone++) < alone.size();)
            {
                CStrongDeadlocks deadlocks(board);
                result = RunInTurn(board, own, techniques, {alone[next]}, deadlocks, std::move(result));
                // Goal cuts that ran out leave the budget to the next search; any other stop
                // short of an answer has spent it.
                const bool bAnswered = result.m_steps || result.m_eStopReason == EStopReason::None;
                if (bAnswered || !alone[next]->m_advice.m_bGoalCuts ||
                    (own.m_nMaxNodes && result.m_nExpanded >= own.m_nMaxNodes))
                    break;
            }
        const bool bAnswered = result.m_steps || result.m_eStopReason == EStopReason::None;
        std::lock_guard<std::mutex> lock(mutex);
        if (bAnswered && winner < 0)
        {
            winner = static_cast<int>(k);
            stop = true;
        }
        --running;
        finished.notify_one();
    };
    std::vector<std::thread> workers;
    for (unsigned k = 0; k < threads; ++k)
        workers.emplace_back(run, k);
    bool bCancelled = false;
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (running > 0)
        {
            finished.wait_for(lock, std::chrono::milliseconds(1));
            if (limits.m_pCancel && limits.m_pCancel->load(std::memory_order_relaxed) && !bCancelled)
            {
                bCancelled = true;
                stop = true;
            }
            if (limits.m_pProgress)
            {
                uint64_t expanded = 0, stored = 0;
                for (const CSearchProgress& own : progress)
                {
                    expanded += own.m_nExpanded.load(std::memory_order_relaxed);
                    stored += own.m_nStored.load(std::memory_order_relaxed);
                }
                limits.m_pProgress->m_nExpanded.store(expanded, std::memory_order_relaxed);
                limits.m_pProgress->m_nStored.store(stored, std::memory_order_relaxed);
            }
        }
    }
    for (std::thread& worker : workers)
        worker.join();
    CSolveResult result;
    if (winner >= 0)
    {
        result.m_steps = std::move(results[winner].m_steps);
        result.m_eStopReason = EStopReason::None;
    }
    else
        result.m_eStopReason = bCancelled ? EStopReason::Cancelled : EStopReason::Budget;
    for (const CSolveResult& own : results)
    {
        result.m_nExpanded += own.m_nExpanded;
        result.m_nStored += own.m_nStored;
        result.m_nPeakBytes += own.m_nPeakBytes;
    }
    return result;
}
} // namespace

CSolveResult SolveStrong(const uint8_t* board, int8_t rows, int8_t cols,
                         const CSearchLimits& limits, const CStrongOptions& options)
{
    const CStrongBoard analysed(board, rows, cols);
    if (!analysed.IsWellFormed())
        return {};
    CStrongTurns turns;
    for (const CStrongSearchRow& row : options.m_schedule)
        if (row.m_eCondition == EStrongCondition::Always || analysed.GoalsSplitFloor())
            turns.push_back(&row);
    // With fewer than three searches there is none to run beside the schedule.
    const unsigned threads = std::max(1u, limits.m_nThreads);
    if (threads == 1 || turns.size() < 3)
    {
        CStrongDeadlocks deadlocks(analysed);
        return RunInTurn(analysed, limits, options.m_techniques, turns, deadlocks);
    }
    return RaceInTurn(analysed, limits, options.m_techniques, turns, std::min<unsigned>(threads, turns.size() - 1));
}
