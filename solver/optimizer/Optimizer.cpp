#include "optimizer/Optimizer.h"

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include "Cells.h"
#include "optimizer/Vicinity.h"
#include "optimizer/VicinitySearch.h"
#include "strong/Board.h"
#include "strong/Walk.h"

namespace
{
// The vicinities tried, narrow to wide: boxes moved at once, and the steps each may go. The
// last holds every position, so that on a small level the answer is the true optimum.
constexpr CVicinitySize VICINITIES[] = {{1, 3}, {2, 2}, {1, 8}, {2, 3}, {3, 2}, {2, 5}, {3, 3}, {4, 2},
                                        {2, 8}, {3, 4}, {4, 3}, {5, 2}, {3, 6}, {4, 4}, {5, 3}, {6, 2},
                                        {BOARD_CELLS, BOARD_CELLS}};
// Positions of one stretch's vicinity: past this the line is cut into shorter stretches, so
// that each search ends in a few seconds.
constexpr size_t MAX_VICINITY = 1000000;

// One stretch of the line, searched on its own: from and to are positions of the line.
struct CStretch
{
    int m_nFrom = 0;
    int m_nTo = 0;
    bool m_bWhole = true;    // its vicinity was gathered in full
    bool m_bFound = false;   // the search ended, with m_pushes and m_nCost
    std::vector<CSinglePush> m_pushes;
    uint64_t m_nCost = 0;
    EStopReason m_eStop = EStopReason::None;
};

// What each thread keeps from stretch to stretch.
struct CWorker
{
    CWorker(const CStrongBoard& board, EOptimizeMetric metric) : m_vicinity(board), m_search(board, metric) {}
    CVicinity m_vicinity;
    CVicinitySearch m_search;
};

void SearchStretch(CWorker& worker, const CPushLine& line, CVicinitySize size, const CSearchLimits& limits,
                   CStretch& stretch)
{
    CStopRule stop(limits);
    if (stop.IsCancelled())
    {
        stretch.m_eStop = stop.Reason();
        return;
    }
    stretch.m_bWhole = worker.m_vicinity.Build(line, stretch.m_nFrom, stretch.m_nTo, size, MAX_VICINITY, stop);
    if (stretch.m_bWhole)
        stretch.m_bFound = worker.m_search.Run(worker.m_vicinity, line, stretch.m_nFrom, stretch.m_nTo, stop,
                                               stretch.m_pushes, stretch.m_nCost);
    stretch.m_eStop = stop.Reason();
}

// The line cut into `pieces` stretches of like length; bShift makes the first half as long, so
// that the cuts fall between the last pass's.
std::vector<CStretch> CutLine(int pushes, int pieces, bool bShift)
{
    const int length = (pushes + pieces - 1) / pieces;
    std::vector<CStretch> stretches;
    int from = 0;
    for (int to = bShift && pieces > 1 ? length / 2 : length; from < pushes; to += length)
    {
        stretches.push_back({});
        stretches.back().m_nFrom = from;
        stretches.back().m_nTo = std::min(to, pushes);
        from = stretches.back().m_nTo;
    }
    return stretches;
}

void Publish(const CPushLine& line, COptimizeProgress* pProgress)
{
    if (!pProgress)
        return;
    pProgress->m_nMoves.store(line.Moves(0, line.Positions() - 1), std::memory_order_relaxed);
    pProgress->m_nPushes.store(line.Pushes().size(), std::memory_order_relaxed);
}
} // namespace

COptimizeResult OptimizeSolution(const uint8_t* cells, int8_t rows, int8_t cols, const CStep* solution,
                                 EOptimizeMetric metric, unsigned threads, const CSearchLimits& limits,
                                 COptimizeProgress* pProgress)
{
    COptimizeResult result;
    const CStrongBoard board(cells, rows, cols);
    if (!board.IsWellFormed())
    {
        result.m_eInput = ELineCheck::Unsolved;
        return result;
    }
    std::vector<CSinglePush> pushes;
    result.m_eInput = ReadPushes(board, solution, pushes, result.m_nBadStep);
    if (result.m_eInput != ELineCheck::Solves)
        return result;

    CPushLine line(board, std::move(pushes));
    Publish(line, pProgress);
    threads = std::max(1u, threads);
    CSearchLimits share = limits;
    share.m_nMaxBytes /= threads;
    share.m_pProgress = nullptr;
    std::vector<std::unique_ptr<CWorker>> workers;
    for (unsigned thread = 0; thread < threads; ++thread)
        workers.push_back(std::make_unique<CWorker>(board, metric));

    size_t vicinity = 0;
    int pieces = int(threads), quietPasses = 0;
    for (bool bShift = false; vicinity < std::size(VICINITIES) && !line.Pushes().empty(); bShift = !bShift)
    {
        const int nPushes = int(line.Pushes().size());
        std::vector<CStretch> stretches = CutLine(nPushes, std::min(pieces, nPushes), bShift);
        std::atomic<size_t> next{0};
        auto work = [&](CWorker& worker) {
            for (size_t at; (at = next.fetch_add(1)) < stretches.size();)
                SearchStretch(worker, line, VICINITIES[vicinity], share, stretches[at]);
        };
        std::vector<std::thread> running;
        for (unsigned thread = 1; thread < threads; ++thread)
            running.emplace_back(work, std::ref(*workers[thread]));
        work(*workers[0]);
        for (std::thread& thread : running)
            thread.join();

        // Each stretch runs between two positions of the line, the man on his cell in both, so
        // each better stretch takes its place alone.
        std::vector<CSinglePush> better;
        bool bImproved = false, bWhole = true;
        for (const CStretch& stretch : stretches)
        {
            bWhole = bWhole && stretch.m_bWhole;
            if (stretch.m_eStop != EStopReason::None && result.m_eStopReason == EStopReason::None)
                result.m_eStopReason = stretch.m_eStop;
            if (stretch.m_bFound && stretch.m_nCost < line.Cost(metric, stretch.m_nFrom, stretch.m_nTo))
            {
                better.insert(better.end(), stretch.m_pushes.begin(), stretch.m_pushes.end());
                bImproved = true;
            }
            else
                better.insert(better.end(), line.Pushes().begin() + stretch.m_nFrom,
                              line.Pushes().begin() + stretch.m_nTo);
        }
        result.m_nExpanded = 0;
        for (const std::unique_ptr<CWorker>& worker : workers)
            result.m_nExpanded += worker->m_search.Expanded();
        if (limits.m_pProgress)
            limits.m_pProgress->m_nExpanded.store(result.m_nExpanded, std::memory_order_relaxed);
        if (bImproved)
        {
            line = CPushLine(board, std::move(better));
            Publish(line, pProgress);
        }
        if (result.m_eStopReason != EStopReason::None)
            break;
        if (bImproved)
            quietPasses = 0;
        else if (!bWhole && pieces < nPushes)
            pieces *= 2; // shorter stretches, smaller vicinities
        else if (!bWhole)
            break;       // one push's vicinity is already too wide
        else if (++quietPasses >= (pieces > 1 ? 2 : 1))
        {
            // Both cuts of the line searched in vain: a wider vicinity.
            ++vicinity;
            quietPasses = 0;
        }
    }

    std::vector<uint8_t> boxAt(board.Cells(), 0);
    for (uint16_t cell : board.StartBoxes())
        boxAt[cell] = 1;
    CStrongWalker walker(board, boxAt, board.StartMan());
    for (const CSinglePush& push : line.Pushes())
        walker.Push(push);
    result.m_steps = walker.Chain();
    result.m_nMoves = line.Moves(0, line.Positions() - 1);
    result.m_nPushes = line.Pushes().size();
    return result;
}
