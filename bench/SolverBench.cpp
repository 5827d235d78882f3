// Runs the solver over a collection of levels and prints, per level and mode, the result, the
// solution's counts, the nodes, the time and the peak resident memory, then a summary per mode.
// Each search runs in a child process of its own, so its peak memory is its own and a crash
// costs one row, not the run.
//
//   solver_bench [--mode any|pushes|moves|all|strong] [--without TECHNIQUE] [--nodes N]
//                [--seconds S] FOLDER|FILE...
//
// A folder stands for every .sok and .xsb file in it. --nodes caps the search nodes stored
// (default 5000000), --seconds the time of each search (default 60); 0 means no cap.
// --without switches one technique of the strong mode off (freeze, tunnels, corrals, fences),
// to measure what it gives.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SokLevel.h"
#include "SolveBy.h"
#include "StrongSearch.h"
#include "StepReplay.h"

namespace
{

enum class EBenchResult { Solved, NoSolution, Budget, Timeout, Illegal, Unreadable, Crash };

const char* ResultName(EBenchResult result)
{
    switch (result)
    {
    case EBenchResult::Solved: return "solved";
    case EBenchResult::NoSolution: return "none";
    case EBenchResult::Budget: return "budget";
    case EBenchResult::Timeout: return "timeout";
    case EBenchResult::Illegal: return "ILLEGAL";
    case EBenchResult::Unreadable: return "unreadable";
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
    uint64_t m_nMaxStored = 5000000;
    double m_dMaxSeconds = 60;
    CStrongOptions m_strong;
    std::vector<std::string> m_files;
};

// Stops the search when it has stored too many nodes or run too long: the solver checks the
// cancel flag once per expanded node.
class CWatchdog
{
public:
    CWatchdog(const CBenchOptions& options, const CSearchProgress& progress,
              std::atomic<bool>& cancel)
        : m_thread(&CWatchdog::Watch, this, std::cref(options), std::cref(progress),
                   std::ref(cancel))
    {
    }

    ~CWatchdog()
    {
        if (m_thread.joinable())
            Stop();
    }

    // Ends the watch; returns why it cancelled the search, or NoSolution when it did not.
    EBenchResult Stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_bDone = true;
        }
        m_wake.notify_one();
        m_thread.join();
        return m_eReason;
    }

private:
    void Watch(const CBenchOptions& options, const CSearchProgress& progress,
               std::atomic<bool>& cancel)
    {
        const auto start = std::chrono::steady_clock::now();
        std::unique_lock lock(m_mutex);
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(1), [this] { return m_bDone; }))
        {
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (options.m_nMaxStored && progress.m_nStored >= options.m_nMaxStored)
                m_eReason = EBenchResult::Budget;
            else if (options.m_dMaxSeconds > 0 && seconds >= options.m_dMaxSeconds)
                m_eReason = EBenchResult::Timeout;
            else
                continue;
            cancel = true;
            return;
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_bDone = false;
    EBenchResult m_eReason = EBenchResult::NoSolution;
    std::thread m_thread;
};

CRunRecord RunOne(const std::string& file, ESolveMode mode, const CBenchOptions& options)
{
    CRunRecord record;
    CCompactLevel level;
    std::string error;
    if (!ReadCompactLevel(file, level, error))
    {
        record.m_eResult = EBenchResult::Unreadable;
        return record;
    }
    std::atomic<bool> cancel{false};
    CSearchProgress progress;
    CSearchLimits limits;
    limits.m_pCancel = &cancel;
    limits.m_pProgress = &progress;

    const auto start = std::chrono::steady_clock::now();
    CStep* first = nullptr;
    EBenchResult stopped;
    if (mode == ESolveMode::Strong)
    {
        CWatchdog watchdog(options, progress, cancel);
        CStrongResult result = SolveStrong(level.m_cells.data(), static_cast<int8_t>(level.m_nRows),
                                           static_cast<int8_t>(level.m_nCols), limits,
                                           options.m_strong);
        stopped = watchdog.Stop();
        first = result.m_chain.Release();
        record.m_nExpanded = result.m_nExpanded;
        record.m_nStored = result.m_nStored;
        if (!first && result.m_eStopReason == EStopReason::None)
            stopped = EBenchResult::NoSolution;
    }
    else
    {
        CSolver solver(level.m_cells.data(), static_cast<int8_t>(level.m_nRows),
                       static_cast<int8_t>(level.m_nCols));
        solver.SetLimits(limits);
        {
            CWatchdog watchdog(options, progress, cancel);
            first = Solve(solver, mode);
            stopped = watchdog.Stop();
        }
        record.m_nExpanded = solver.GetNodesExpanded();
        record.m_nStored = solver.GetNodesStored();
        if (!first && solver.GetStopReason() == EStopReason::None)
            stopped = EBenchResult::NoSolution;
    }
    record.m_dSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (first)
    {
        const CReplayResult replay = ReplaySteps(level, first);
        record.m_eResult = replay.m_bLegal && replay.m_bSolved ? EBenchResult::Solved
                                                               : EBenchResult::Illegal;
        record.m_nPushes = replay.m_nPushes;
        record.m_nMoves = replay.m_nMoves;
    }
    else
        record.m_eResult = stopped;
    FreeSteps(first);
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
            if (name == SolveModeName(ESolveMode::Strong))
                options.m_modes.push_back(ESolveMode::Strong);
            if (options.m_modes.empty())
                return false;
        }
        else if (arg == "--without" && hasValue)
        {
            const std::string name = argv[++i];
            if (name == "freeze")
                options.m_strong.m_bFreeze = false;
            else if (name == "tunnels")
                options.m_strong.m_bTunnels = false;
            else if (name == "corrals")
                options.m_strong.m_bCorrals = false;
            else if (name == "fences")
                options.m_strong.m_bFences = false;
            else
                return false;
        }
        else if (arg == "--nodes" && hasValue)
            options.m_nMaxStored = std::strtoull(argv[++i], nullptr, 10);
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
        std::fprintf(stderr, "usage: %s [--mode any|pushes|moves|all|strong] [--without freeze|tunnels|corrals|fences] "
                             "[--nodes N] [--seconds S] FOLDER|FILE...\n",
                     argv[0]);
        return 2;
    }
    std::printf("# %zu levels, stored-node budget %llu, time limit %g s per search\n",
                options.m_files.size(), static_cast<unsigned long long>(options.m_nMaxStored),
                options.m_dMaxSeconds);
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
