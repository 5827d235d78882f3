// Runs the solver over a collection of levels and prints, per level and mode, the result, the
// solution's counts, the nodes, the time and the peak resident memory, then a summary per mode.
// Each search runs in a child process of its own, so its peak memory is its own and a crash
// costs one row, not the run.
//
// Figures per row: cpu_s, the child's processor time, which other load on the machine does
// not stretch as it stretches the wall-clock seconds; nanoseconds of processor time per
// expanded node; bytes per stored node, as the growth of the child's peak resident memory
// during the search over the nodes stored; stop_ms, the time from the time limit's cancel flag
// to the solver's return; cancel_ms, the same for a second run of every search that had not
// solved its level after one second, cancelled at that second.
//
//   solver_bench [--mode any|pushes|moves|all|strong] [--without TECHNIQUE] [--nodes N]
//                [--memory MB] [--seconds S] [--threads N] [--schedule NAME,NAME...]
//                [--share NAME=N]...
//                FOLDER|FILE...
//
// A folder stands for every .sok and .xsb file in it. Each level is read and cut as the solve
// commands do it. --nodes caps the nodes each search expands (default: no cap), --memory the
// megabytes of its nodes (default: half of the physical memory), --seconds its time (default
// 60); 0 means no cap. Every answer is played through the rules before it counts as solved.
// --without switches one technique of the strong mode off (freeze, tunnels, pairs, sealed,
// corrals, features, macros, detours, plan, focus), to measure what it gives. --schedule runs
// the strong mode's searches of these names in this order (first, pullfeatures, inorder,
// estimate, pulls, main, probe, plainprobe, goalcuts, rest: the default), one name to run one
// search alone; --share NAME=N gives a search N positions before it hands over, so that tuning
// needs no rebuild. --threads lets the strong mode run its searches side by side on N threads
// (default 1), its memory split between them.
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
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Referee.h"
#include "SearchBudget.h"
#include "SearchWatch.h"
#include "Solver.h"
#include "strong/Search.h"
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
    uint64_t m_nStoreBytes = 0;  // the solver's node store at the end
    long m_nBaseKiB = 0;         // peak resident memory before the search
    double m_dSeconds = 0;
    double m_dStopSeconds = -1;  // from the time limit's flag to the solver's return; -1: no flag
};

struct CBenchOptions
{
    std::vector<ESolveMode> m_modes{std::begin(ALL_SOLVE_MODES), std::end(ALL_SOLVE_MODES)};
    uint64_t m_nMaxExpanded = 0;
    uint64_t m_nMaxBytes = DefaultSearchBudget();
    unsigned m_nThreads = 1;
    double m_dMaxSeconds = 60;
    CStrongOptions m_strong;
    std::vector<std::string> m_files;
};

long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

CRunRecord RunOne(const std::string& file, ESolveMode mode, const CBenchOptions& options,
                  double maxSeconds)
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
    const CSearchLimits limits{options.m_nMaxExpanded, options.m_nMaxBytes, &cancel, &progress, options.m_nThreads};

    record.m_nBaseKiB = PeakKiB();
    const auto start = std::chrono::steady_clock::now();
    CSolveResult result;
    {
        CSearchWatch watch(maxSeconds, cancel, progress, nullptr);
        result = mode == ESolveMode::Strong
                     ? SolveStrong(board.Data(), board.m_nRows, board.m_nCols, limits, options.m_strong)
                     : CSolver(board.Data(), board.m_nRows, board.m_nCols).Solve(mode, limits);
        const auto returned = std::chrono::steady_clock::now();
        if (const auto flagged = watch.CancelledAt())
            record.m_dStopSeconds = std::chrono::duration<double>(returned - *flagged).count();
    }
    record.m_nExpanded = result.m_nExpanded;
    record.m_nStored = result.m_nStored;
    record.m_nStoreBytes = result.m_nPeakBytes;
    record.m_dSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (result.m_steps)
    {
        const CReplay replay = ReplaySteps(board, result.m_steps.First());
        record.m_eResult = replay.m_bLegal && replay.m_bSolved ? EBenchResult::Solved
                                                               : EBenchResult::Illegal;
        record.m_nPushes = replay.m_nPushes;
        record.m_nMoves = replay.m_nMoves;
    }
    else if (result.m_eStopReason == EStopReason::Cancelled)
        record.m_eResult = EBenchResult::Timeout;
    else if (result.m_eStopReason == EStopReason::Budget)
        record.m_eResult = EBenchResult::Budget;
    else
        record.m_eResult = EBenchResult::NoSolution;
    return record;
}

// Runs one search in a child process; peakKiB receives the child's peak resident memory and
// cpuSeconds its processor time.
CRunRecord RunIsolated(const std::string& file, ESolveMode mode, const CBenchOptions& options,
                       double maxSeconds, long& peakKiB, double& cpuSeconds)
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
        const CRunRecord result = RunOne(file, mode, options, maxSeconds);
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
    cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (!complete)
        record = CRunRecord{};
    return record;
}

bool ParseOptions(int argc, char** argv, CBenchOptions& options)
{
    // Set once the schedule is known, wherever it stands on the line.
    std::vector<std::pair<std::string, uint64_t>> shares;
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
            const auto technique = std::find_if(std::begin(STRONG_TECHNIQUES), std::end(STRONG_TECHNIQUES),
                                                [&name](const CStrongTechnique& t) { return name == t.m_pName; });
            if (technique == std::end(STRONG_TECHNIQUES))
                return false;
            options.m_strong.m_techniques.*technique->m_pFlag = false;
        }
        else if (arg == "--schedule" && hasValue)
        {
            std::vector<std::string> names;
            std::stringstream list(argv[++i]);
            for (std::string name; std::getline(list, name, ',');)
                names.push_back(name);
            std::string unknown;
            if (!StrongScheduleOf(names, options.m_strong.m_schedule, unknown) || names.empty())
                return false;
        }
        else if (arg == "--share" && hasValue)
        {
            const std::string share = argv[++i];
            const size_t equals = share.find('=');
            if (equals == std::string::npos)
                return false;
            shares.emplace_back(share.substr(0, equals), std::strtoull(share.c_str() + equals + 1, nullptr, 10));
        }
        else if (arg == "--nodes" && hasValue)
            options.m_nMaxExpanded = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--memory" && hasValue)
            options.m_nMaxBytes = std::strtoull(argv[++i], nullptr, 10) << 20;
        else if (arg == "--threads" && hasValue)
            options.m_nThreads = static_cast<unsigned>(std::max(1L, std::strtol(argv[++i], nullptr, 10)));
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
    for (const auto& [name, share] : shares)
        if (!SetStrongShare(options.m_strong.m_schedule, name, share))
            return false;
    return !options.m_files.empty();
}

// Milliseconds of a span, -1 for none.
double Millis(double seconds)
{
    return seconds < 0 ? -1 : seconds * 1000;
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
        std::string techniques;
        for (const CStrongTechnique& technique : STRONG_TECHNIQUES)
            techniques += (techniques.empty() ? "" : "|") + std::string(technique.m_pName);
        std::string searches;
        for (const CStrongSearchRow& row : StrongSchedule())
            searches += (searches.empty() ? "" : ",") + std::string(row.m_pName);
        std::fprintf(stderr, "usage: %s [--mode any|pushes|moves|all|strong] [--without %s] "
                             "[--nodes N] [--memory MB] [--seconds S] [--threads N] [--schedule %s] [--share NAME=N] "
                             "FOLDER|FILE...\n",
                     argv[0], techniques.c_str(), searches.c_str());
        return 2;
    }
    std::printf("# %zu levels, expanded-node budget %llu, memory %llu MiB, time limit %g s per search\n",
                options.m_files.size(), static_cast<unsigned long long>(options.m_nMaxExpanded),
                static_cast<unsigned long long>(options.m_nMaxBytes >> 20), options.m_dMaxSeconds);
    std::printf("%-24s %-6s %-10s %7s %7s %12s %12s %9s %8s %9s %8s %7s %8s %9s\n", "level", "mode",
                "result", "pushes", "moves", "expanded", "stored", "seconds", "cpu_s", "peak_MiB",
                "ns_node", "B_node", "stop_ms", "cancel_ms");

    // Sums over the runs of one mode; the per-node figures weigh every node alike.
    struct CSummary
    {
        int m_nSolved = 0;
        int m_nRuns = 0;
        double m_dSeconds = 0;
        std::vector<double> m_solvedSeconds;
        double m_dCpuSeconds = 0;
        std::vector<double> m_solvedCpuSeconds;
        uint64_t m_nExpanded = 0;
        uint64_t m_nStored = 0;
        double m_dGrowthBytes = 0;
        double m_dStoreBytes = 0;
        double m_dLongestStop = -1;
        double m_dLongestCancel = -1;
    };
    constexpr double CANCEL_PROBE_SECONDS = 1;
    std::map<ESolveMode, CSummary> summaries;
    for (const std::string& file : options.m_files)
        for (ESolveMode mode : options.m_modes)
        {
            long peakKiB = 0;
            double cpuSeconds = 0;
            const CRunRecord record = RunIsolated(file, mode, options, options.m_dMaxSeconds, peakKiB, cpuSeconds);
            // A search that had not solved its level after a second runs again to hear a cancel.
            double cancelSeconds = -1;
            if (record.m_dSeconds > CANCEL_PROBE_SECONDS && record.m_eResult != EBenchResult::Invalid)
            {
                long probeKiB = 0;
                double probeCpu = 0;
                cancelSeconds = RunIsolated(file, mode, options, CANCEL_PROBE_SECONDS, probeKiB, probeCpu).m_dStopSeconds;
            }
            const double growthBytes = std::max(0L, peakKiB - record.m_nBaseKiB) * 1024.0;
            const double nsPerNode = record.m_nExpanded ? cpuSeconds * 1e9 / record.m_nExpanded : 0;
            const double bytesPerNode = record.m_nStored ? growthBytes / record.m_nStored : 0;
            std::printf("%-24s %-6s %-10s %7d %7d %12llu %12llu %9.3f %8.3f %9.1f %8.0f %7.1f %8.1f %9.1f\n",
                        std::filesystem::path(file).stem().c_str(), SolveModeName(mode),
                        ResultName(record.m_eResult), record.m_nPushes, record.m_nMoves,
                        static_cast<unsigned long long>(record.m_nExpanded),
                        static_cast<unsigned long long>(record.m_nStored), record.m_dSeconds,
                        cpuSeconds, peakKiB / 1024.0, nsPerNode, bytesPerNode, Millis(record.m_dStopSeconds),
                        Millis(cancelSeconds));
            std::fflush(stdout);
            CSummary& summary = summaries[mode];
            ++summary.m_nRuns;
            summary.m_dSeconds += record.m_dSeconds;
            summary.m_dCpuSeconds += cpuSeconds;
            summary.m_nExpanded += record.m_nExpanded;
            summary.m_nStored += record.m_nStored;
            summary.m_dGrowthBytes += growthBytes;
            summary.m_dStoreBytes += double(record.m_nStoreBytes);
            summary.m_dLongestStop = std::max(summary.m_dLongestStop, record.m_dStopSeconds);
            summary.m_dLongestCancel = std::max(summary.m_dLongestCancel, cancelSeconds);
            if (record.m_eResult == EBenchResult::Solved)
            {
                ++summary.m_nSolved;
                summary.m_solvedSeconds.push_back(record.m_dSeconds);
                summary.m_solvedCpuSeconds.push_back(cpuSeconds);
            }
        }

    std::printf("\n%-6s %8s %8s %14s %22s %10s %14s %8s %12s %12s %12s %14s\n", "mode", "solved",
                "levels", "total_seconds", "median_seconds_solved", "total_cpu", "median_cpu_solved",
                "ns_node", "B_node_rss", "B_node_store", "max_stop_ms", "max_cancel_ms");
    for (ESolveMode mode : options.m_modes)
    {
        const CSummary& s = summaries[mode];
        const double stored = s.m_nStored ? double(s.m_nStored) : 1;
        std::printf("%-6s %8d %8d %14.2f %22.4f %10.2f %14.4f %8.0f %12.1f %12.1f %12.1f %14.1f\n",
                    SolveModeName(mode), s.m_nSolved, s.m_nRuns, s.m_dSeconds,
                    Median(s.m_solvedSeconds), s.m_dCpuSeconds, Median(s.m_solvedCpuSeconds),
                    s.m_nExpanded ? s.m_dCpuSeconds * 1e9 / s.m_nExpanded : 0,
                    s.m_dGrowthBytes / stored, s.m_dStoreBytes / stored, Millis(s.m_dLongestStop),
                    Millis(s.m_dLongestCancel));
    }
    return 0;
}
