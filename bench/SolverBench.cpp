// Runs the solver over a collection of levels and prints, per level and mode, the result, the
// solution's counts, the nodes, the time and the peak resident memory, then a summary per mode.
// Each search runs in a child process of its own, so its peak memory is its own and a crash
// costs one row, not the run.
//
//   solver_bench [--mode any|pushes|moves|all] [--nodes N] [--memory MB] [--seconds S]
//                FOLDER|FILE...
//
// A folder stands for every .sok and .xsb file in it. Each level is read and cut as the solve
// commands do it. --nodes caps the nodes each search expands (default: no cap), --memory the
// megabytes of its nodes (default: half of the physical memory), --seconds its time (default
// 60); 0 means no cap. Every answer is played through the rules before it counts as solved.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Lurd.h"
#include "SearchBudget.h"
#include "SearchWatch.h"
#include "SolveBy.h"
#include "TestBoard.h"

namespace
{

enum class EBenchResult { Solved, NoSolution, Budget, Timeout, Illegal, Invalid, Crash };

const char* ResultName(EBenchResult result)
{
    switch (result)
    {
    case EBenchResult::Solved: return "solved";
    case EBenchResult::NoSolution: return "none";
    case EBenchResult::Budget: return "budget";
    case EBenchResult::Timeout: return "timeout";
    case EBenchResult::Illegal: return "ILLEGAL";
    case EBenchResult::Invalid: return "invalid";
    case EBenchResult::Crash: return "CRASH";
    }
    return "";
}

// What a child process reports back through its pipe.
struct CRunRecord
{
    EBenchResult m_eResult = EBenchResult::Crash;
    int m_nPushes = 0;
    int m_nMoves = 0;
    uint64_t m_nExpanded = 0;
    uint64_t m_nStored = 0;
    double m_dSeconds = 0;
};

struct CBenchOptions
{
    std::vector<ESolveMode> m_modes{std::begin(ALL_SOLVE_MODES), std::end(ALL_SOLVE_MODES)};
    uint64_t m_nMaxExpanded = 0;
    uint64_t m_nMaxBytes = DefaultSearchBudget();
    double m_dMaxSeconds = 60;
    std::vector<std::string> m_files;
};

CRunRecord RunOne(const std::string& file, ESolveMode mode, const CBenchOptions& options)
{
    CRunRecord record;
    CTestBoard board;
    std::string error;
    if (!LoadLevel(file, board, error))
    {
        record.m_eResult = EBenchResult::Invalid;
        return record;
    }
    std::atomic<bool> cancel{false};
    CSearchProgress progress;
    const CSearchLimits limits{options.m_nMaxExpanded, options.m_nMaxBytes, &cancel, &progress};

    const auto start = std::chrono::steady_clock::now();
    CStepChain solution;
    EStopReason stopReason;
    {
        CSolver solver(board.Data(), board.m_nRows, board.m_nCols);
        solver.SetLimits(limits);
        {
            CSearchWatch watch(options.m_dMaxSeconds, cancel, progress, nullptr);
            solution.Reset(Solve(solver, mode));
        }
        stopReason = solver.GetStopReason();
        record.m_nExpanded = solver.GetNodesExpanded();
        record.m_nStored = solver.GetNodesStored();
    }
    record.m_dSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (solution)
    {
        const std::string lurd = LurdOfSteps(solution.First());
        const CLurdSteps replay = StepsOfLurd(lurd, board.Data(), board.m_nRows, board.m_nCols);
        const bool bLegal = replay.m_nRefusedAt == std::string::npos && replay.m_bSolved;
        record.m_eResult = bLegal ? EBenchResult::Solved : EBenchResult::Illegal;
        record.m_nMoves = static_cast<int>(lurd.size());
        record.m_nPushes = static_cast<int>(std::count_if(lurd.begin(), lurd.end(), [](char c) {
            return c >= 'A' && c <= 'Z';
        }));
    }
    else if (stopReason == EStopReason::Cancelled)
        record.m_eResult = EBenchResult::Timeout;
    else if (stopReason == EStopReason::Budget)
        record.m_eResult = EBenchResult::Budget;
    else
        record.m_eResult = EBenchResult::NoSolution;
    return record;
}

// Runs one search in a child process; peakKiB receives the child's peak resident memory.
CRunRecord RunIsolated(const std::string& file, ESolveMode mode, const CBenchOptions& options,
                       long& peakKiB)
{
    CRunRecord record;
    int fds[2];
    if (pipe(fds) != 0)
    {
        std::perror("pipe");
        std::exit(2);
    }
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0)
    {
        std::perror("fork");
        std::exit(2);
    }
    if (child == 0)
    {
        close(fds[0]);
        const CRunRecord result = RunOne(file, mode, options);
        const bool written = write(fds[1], &result, sizeof result) == sizeof result;
        _exit(written ? 0 : 1);
    }
    close(fds[1]);
    const bool complete = read(fds[0], &record, sizeof record) == sizeof record;
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    peakKiB = usage.ru_maxrss;
    if (!complete)
        record = CRunRecord{};
    return record;
}

bool ParseOptions(int argc, char** argv, CBenchOptions& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--mode" && hasValue)
        {
            const std::string name = argv[++i];
            options.m_modes.clear();
            for (ESolveMode mode : ALL_SOLVE_MODES)
                if (name == "all" || name == SolveModeName(mode))
                    options.m_modes.push_back(mode);
            if (options.m_modes.empty())
                return false;
        }
        else if (arg == "--nodes" && hasValue)
            options.m_nMaxExpanded = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--memory" && hasValue)
            options.m_nMaxBytes = std::strtoull(argv[++i], nullptr, 10) << 20;
        else if (arg == "--seconds" && hasValue)
            options.m_dMaxSeconds = std::strtod(argv[++i], nullptr);
        else if (arg.starts_with("--"))
            return false;
        else if (std::filesystem::is_directory(arg))
        {
            std::vector<std::string> files;
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                if (entry.path().extension() == ".sok" || entry.path().extension() == ".xsb")
                    files.push_back(entry.path().string());
            std::sort(files.begin(), files.end());
            options.m_files.insert(options.m_files.end(), files.begin(), files.end());
        }
        else
            options.m_files.push_back(arg);
    }
    return !options.m_files.empty();
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    CBenchOptions options;
    if (!ParseOptions(argc, argv, options))
    {
        std::fprintf(stderr, "usage: %s [--mode any|pushes|moves|all] [--nodes N] [--memory MB] "
                             "[--seconds S] FOLDER|FILE...\n",
                     argv[0]);
        return 2;
    }
    std::printf("# %zu levels, per search: expanded-node budget %llu, memory %llu MiB, "
                "time limit %g s (0: none)\n",
                options.m_files.size(), static_cast<unsigned long long>(options.m_nMaxExpanded),
                static_cast<unsigned long long>(options.m_nMaxBytes >> 20), options.m_dMaxSeconds);
    std::printf("%-24s %-6s %-10s %7s %7s %12s %12s %9s %9s\n", "level", "mode", "result",
                "pushes", "moves", "expanded", "stored", "seconds", "peak_MiB");

    struct CSummary
    {
        int m_nSolved = 0;
        int m_nRuns = 0;
        double m_dSeconds = 0;
        std::vector<double> m_solvedSeconds;
    };
    std::map<ESolveMode, CSummary> summaries;
    for (const std::string& file : options.m_files)
        for (ESolveMode mode : options.m_modes)
        {
            long peakKiB = 0;
            const CRunRecord record = RunIsolated(file, mode, options, peakKiB);
            std::printf("%-24s %-6s %-10s %7d %7d %12llu %12llu %9.3f %9.1f\n",
                        std::filesystem::path(file).stem().c_str(), SolveModeName(mode),
                        ResultName(record.m_eResult), record.m_nPushes, record.m_nMoves,
                        static_cast<unsigned long long>(record.m_nExpanded),
                        static_cast<unsigned long long>(record.m_nStored), record.m_dSeconds,
                        peakKiB / 1024.0);
            std::fflush(stdout);
            CSummary& summary = summaries[mode];
            ++summary.m_nRuns;
            summary.m_dSeconds += record.m_dSeconds;
            if (record.m_eResult == EBenchResult::Solved)
            {
                ++summary.m_nSolved;
                summary.m_solvedSeconds.push_back(record.m_dSeconds);
            }
        }

    std::printf("\n%-6s %8s %8s %14s %22s\n", "mode", "solved", "levels", "total_seconds",
                "median_seconds_solved");
    for (ESolveMode mode : options.m_modes)
    {
        const CSummary& summary = summaries[mode];
        std::printf("%-6s %8d %8d %14.2f %22.4f\n", SolveModeName(mode), summary.m_nSolved,
                    summary.m_nRuns, summary.m_dSeconds, Median(summary.m_solvedSeconds));
    }
    return 0;
}
