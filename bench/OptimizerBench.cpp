// Runs the solution optimizer over levels and prints, per level and metric, the solution it
// started from, the one it returned and the time it took, then the sums. Every answer is played
// through the rules: an illegal one, or one worse than its start, is flagged in its row.
//
//   optimizer_bench [--metric moves|pushes|both] [--seconds S] [--threads T] [--starts DIR]
//                   LEVEL_FILE...
//
// The start is the strong mode's solution of the level (60 s at most); with --starts it is read
// from DIR/NAME.lurd for the level file NAME.sok, and written there first when missing, so that
// runs side by side start from the same solutions. --seconds (default 20) is each optimizer
// run's time, --threads (default 1) its threads; each run may take 2 GiB.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Lurd.h"
#include "Referee.h"
#include "SearchWatch.h"
#include "Solver.h"
#include "TestBoard.h"
#include "optimizer/Optimizer.h"

namespace
{

// Each run's memory: the machine runs several at once.
constexpr uint64_t RUN_BYTES = uint64_t(2) << 30;

struct CTotals
{
    uint64_t m_nStartMoves = 0, m_nStartPushes = 0, m_nMoves = 0, m_nPushes = 0;
};

// The start solution's LURD, from the cache when there is one.
std::string StartOf(const std::string& file, const CTestBoard& board, const std::string& startDir)
{
    const std::filesystem::path cached =
        startDir.empty() ? std::filesystem::path()
                         : std::filesystem::path(startDir) / (std::filesystem::path(file).stem().string() + ".lurd");
    std::string lurd;
    if (!startDir.empty() && ReadTextFile(cached.string(), lurd))
        return lurd;
    std::atomic<bool> cancel{false};
    CSearchProgress progress;
    const CSearchLimits limits{0, RUN_BYTES, &cancel, &progress};
    CSearchWatch watch(60, cancel, progress, nullptr);
    const CSolveResult result = CSolver(board.Data(), board.m_nRows, board.m_nCols).Solve(ESolveMode::Strong, limits);
    lurd = LurdOfSteps(StepsOfChain(result.m_steps.First()));
    if (!startDir.empty() && !lurd.empty())
        std::ofstream(cached) << lurd;
    return lurd;
}

void RunOne(const std::string& file, const CTestBoard& board, const std::string& lurd, EOptimizeMetric metric,
            double seconds, unsigned threads, CTotals& totals)
{
    const CStepChain start = ChainOfSteps(StepsOfLurd(lurd, board.Data(), board.m_nRows, board.m_nCols).m_steps);
    const CReplay before = ReplaySteps(board, start.First());
    std::atomic<bool> cancel{false};
    CSearchProgress progress;
    const CSearchLimits limits{0, RUN_BYTES, &cancel, &progress};
    const auto began = std::chrono::steady_clock::now();
    COptimizeResult result;
    {
        CSearchWatch watch(seconds, cancel, progress, nullptr);
        result = OptimizeSolution(board.Data(), board.m_nRows, board.m_nCols, start.First(), metric,
                                  threads, limits);
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const CReplay after = ReplaySteps(board, result.m_steps.First());
    const bool bWorse =
        CostKey(metric, after.m_nMoves, after.m_nPushes) > CostKey(metric, before.m_nMoves, before.m_nPushes);
    const char* verdict = !after.m_bLegal || !after.m_bSolved ? "ILLEGAL" : bWorse ? "WORSE" : "ok";
    std::printf("%-28s %-6s %7d %7d -> %7d %7d  %6.1fs %10llu  %s\n",
                std::filesystem::path(file).filename().c_str(), metric == EOptimizeMetric::Moves ? "moves" : "pushes",
                before.m_nMoves, before.m_nPushes, after.m_nMoves, after.m_nPushes, took,
                static_cast<unsigned long long>(result.m_nExpanded), verdict);
    std::fflush(stdout);
    totals.m_nStartMoves += before.m_nMoves;
    totals.m_nStartPushes += before.m_nPushes;
    totals.m_nMoves += after.m_nMoves;
    totals.m_nPushes += after.m_nPushes;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<EOptimizeMetric> metrics = {EOptimizeMetric::Moves, EOptimizeMetric::Pushes};
    double seconds = 20;
    unsigned threads = 1;
    std::string startDir;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool bValue = i + 1 < argc;
        if (arg == "--metric" && bValue)
        {
            const std::string metric = argv[++i];
            if (metric == "moves")
                metrics = {EOptimizeMetric::Moves};
            else if (metric == "pushes")
                metrics = {EOptimizeMetric::Pushes};
        }
        else if (arg == "--seconds" && bValue)
            seconds = std::atof(argv[++i]);
        else if (arg == "--threads" && bValue)
            threads = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (arg == "--starts" && bValue)
            startDir = argv[++i];
        else
            files.push_back(arg);
    }
    std::printf("%-28s %-6s %7s %7s    %7s %7s  %7s %10s\n", "level", "metric", "moves", "pushes", "moves",
                "pushes", "time", "expanded");
    CTotals totals[2];
    for (const std::string& file : files)
    {
        CTestBoard board;
        std::string error;
        if (!LoadLevel(file, board, error))
        {
            std::printf("%-28s invalid: %s\n", file.c_str(), error.c_str());
            continue;
        }
        const std::string lurd = StartOf(file, board, startDir);
        if (lurd.empty())
        {
            std::printf("%-28s unsolved by the strong mode\n", file.c_str());
            continue;
        }
        for (EOptimizeMetric metric : metrics)
            RunOne(file, board, lurd, metric, seconds, threads, totals[int(metric)]);
    }
    for (EOptimizeMetric metric : metrics)
    {
        const CTotals& sum = totals[int(metric)];
        std::printf("total %-6s %7llu %7llu -> %7llu %7llu\n", metric == EOptimizeMetric::Moves ? "moves" : "pushes",
                    static_cast<unsigned long long>(sum.m_nStartMoves), static_cast<unsigned long long>(sum.m_nStartPushes),
                    static_cast<unsigned long long>(sum.m_nMoves), static_cast<unsigned long long>(sum.m_nPushes));
    }
    return 0;
}
