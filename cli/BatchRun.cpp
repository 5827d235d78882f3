#include "BatchRun.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "Collection.h"
#include "HeadlessPlatform.h"
#include "LevelFile.h"
#include "LevelProgress.h"
#include "LevelSolutions.h"
#include "Lurd.h"
#include "OrderedRun.h"
#include "ProgressStore.h"
#include "Report.h"
#include "SearchWatch.h"
#include "Solve.h"
#include "StepFile.h"
#include "WholeFile.h"

namespace
{

// Ordered by severity, since Publish keeps the largest exit status of the run: jobs ending with 0,
// 2 and 1 give 2.
constexpr int EXIT_UNSOLVED = 1;
constexpr int EXIT_TROUBLE = 2;

// Why a level file was not read, in the words of the command line.
std::string ReadFailure(const CReadOutcome& outcome)
{
    switch (outcome.m_result)
    {
    case CReadOutcome::NOT_REGULAR: return "not a regular file";
    case CReadOutcome::TOO_LARGE: return "larger than " + std::to_string(LEVEL_FILE_MAX_BYTES >> 20) + " MiB";
    case CReadOutcome::NOT_TEXT: return "not a text file (it holds NUL bytes)";
    default: return outcome.m_strReason;
    }
}

// Looks at one bit and ignores the rest of the code, so a box on a goal counts once for CELL_BOX
// and once for CELL_GOAL.
int CountCells(const uint8_t* board, uint8_t bit)
{
    return static_cast<int>(
        std::count_if(board, board + BOARD_CELLS, [bit](uint8_t code) { return code & bit; }));
}

bool HasBoxOffGoal(const uint8_t* board)
{
    return std::any_of(board, board + BOARD_CELLS, [](uint8_t code) {
        return (code & CELL_BOX) && !(code & CELL_GOAL);
    });
}

// A file of the run, kept as read while its levels are solved when their solutions are to be
// written into it.
struct CLevelFile
{
    std::string m_strPath;
    std::vector<uint8_t> m_bytes;
    size_t m_nLastJob = 0;
};

// One level of the run, or a file that could not be read; filled by its worker, printed in
// input order.
struct CLevelJob
{
    std::string m_strPath;
    // The file and where in it the text below the level lies; for --write-solutions.
    const CLevelFile* m_pFile = nullptr;
    size_t m_nLevelEnd = 0;
    size_t m_nTextEnd = 0;
    // The solution to write under the level; empty when there is none or the file holds it.
    CFileSolution m_solution;
    std::string m_strName;   // FILE#N
    std::string m_strText;   // the level's lines, as the reader takes them
    std::string m_strOut;    // what goes to stdout
    std::string m_strErr;    // what goes to stderr
    int m_nExit = 0;
};

class CBatchRun
{
public:
    CBatchRun(const CSolveOptions& options, std::FILE* out, std::FILE* err)
        : m_options(options), m_out(out), m_err(err)
    {
    }

    int Run()
    {
        if (!m_options.m_strStartFile.empty() && !ReadStartFile())
            return m_nExit;
        if (const std::string* pLevelFile = StepFileAmongLevelFiles())
        {
            std::fprintf(m_err, "quovix-solve: --stp %s is the level file %s; the solution would replace it\n",
                         m_options.m_strStepFile.c_str(), pLevelFile->c_str());
            return EXIT_TROUBLE;
        }
        // Each file's level jobs point at it: the list must not move.
        m_files.reserve(m_options.m_files.size());
        // Files are read as their levels are needed, so that each file is answered in turn and
        // no more than a few files are held at once. Only as many are read first as tell how
        // many workers there are levels for.
        while (m_jobs.size() < m_options.m_nWorkers && m_nNextFile < m_options.m_files.size())
            AddFile(m_options.m_files[m_nNextFile++]);
        const unsigned nWorkers = m_nNextFile == m_options.m_files.size()
                                      ? WorkersFor(m_jobs.size(), m_options.m_nWorkers)
                                      : m_options.m_nWorkers;
        m_nMaxBytesPerLevel = MemoryShare(m_options.m_nMaxBytes, nWorkers);
        m_nThreadsPerLevel = m_options.m_nThreads ? m_options.m_nThreads : std::max(1u, m_options.m_nCores / nWorkers);
        // A progress line is one line of the terminal: only one search may draw it.
        m_pProgressOut = nWorkers <= 1 && isatty(fileno(m_err)) ? m_err : nullptr;
        RunInOrder(nWorkers, [this](size_t i) { return HasJob(i); }, [this](size_t i) { RunJob(Job(i)); },
                   [this](size_t i) {
                       Publish(Job(i));
                       WriteFileSolutions(i);
                   });
        return m_nExit;
    }

private:
    // The level file that is the step file too, if any: a solution written there would
    // replace the levels it was read from.
    const std::string* StepFileAmongLevelFiles() const
    {
        if (m_options.m_strStepFile.empty())
            return nullptr;
        for (const std::string& path : m_options.m_files)
        {
            std::error_code error;
            if (path == m_options.m_strStepFile || std::filesystem::equivalent(path, m_options.m_strStepFile, error))
                return &path;
        }
        return nullptr;
    }

    // Reads files until job i is made, if there is a job i; asked by one thread at a time.
    bool HasJob(size_t i)
    {
        if (m_bOutFailed)
            return false; // nobody reads what further levels would say
        while (i >= m_jobs.size() && m_nNextFile < m_options.m_files.size())
            AddFile(m_options.m_files[m_nNextFile++]);
        return i < m_jobs.size();
    }

    CLevelJob& Job(size_t i)
    {
        std::lock_guard lock(m_jobsMutex);
        return m_jobs[i];
    }

    void AddFile(const std::string& path)
    {
        std::vector<uint8_t> bytes;
        const CReadOutcome read = ReadLevelFile(path, bytes);
        if (!read)
        {
            AddTrouble("quovix-solve: cannot read " + path + ": " + ReadFailure(read) + "\n");
            return;
        }
        std::vector<CCollectionLevel> levels = SplitCollection(bytes.data(), bytes.size());
        // Without a level the file reads as the window reads it: a board of walls only.
        if (levels.empty())
            levels.emplace_back();
        // A step file and a start solution each belong to one level.
        if ((!m_options.m_strStepFile.empty() || !m_options.m_strStartFile.empty()) && levels.size() != 1)
        {
            const std::string option = m_options.m_strStepFile.empty() ? "--start" : "--stp";
            AddTrouble("quovix-solve: " + option + " needs a run over one level; " + path + " holds " +
                       std::to_string(levels.size()) + "\n");
            return;
        }
        std::lock_guard lock(m_jobsMutex);
        const CLevelFile* pFile = nullptr;
        if (m_options.m_bWriteSolutions)
            pFile = &m_files.emplace_back(CLevelFile{path, bytes, m_jobs.size() + levels.size() - 1});
        for (size_t i = 0; i < levels.size(); ++i)
        {
            CLevelJob& job = m_jobs.emplace_back();
            job.m_strPath = path;
            job.m_strName = path + "#" + std::to_string(i + 1);
            job.m_strText = std::move(levels[i].m_strText);
            job.m_pFile = pFile;
            job.m_nLevelEnd = levels[i].m_nEnd;
            job.m_nTextEnd = i + 1 < levels.size() ? levels[i + 1].m_nBegin : bytes.size();
        }
    }

    // A job that only says what went wrong with its file.
    void AddTrouble(const std::string& message)
    {
        std::lock_guard lock(m_jobsMutex);
        CLevelJob& job = m_jobs.emplace_back();
        job.m_strErr = message;
        job.m_nExit = EXIT_TROUBLE;
    }

    void RunJob(CLevelJob& job) const
    {
        if (job.m_strName.empty())
            return;
        CHeadlessPlatform platform;
        CQuovixDoc doc(platform);
        const bool bLoaded = doc.LoadLevel(
            {reinterpret_cast<const uint8_t*>(job.m_strText.data()), job.m_strText.size()}, job.m_strPath);
        const std::string prefix = job.m_strName + ": ";
        for (const std::string& message : platform.m_messages)
            job.m_strErr += prefix + message + "\n";
        if (!m_options.m_bPrint)
            SolveLevel(doc, platform, bLoaded, job);
        else if (bLoaded)
        {
            const std::vector<uint8_t> bytes = doc.LevelBytes();
            job.m_strOut.assign(bytes.begin(), bytes.end());
        }
        else
            job.m_nExit = EXIT_UNSOLVED;
    }

    // bLoaded: the reader took the level; one too large for the board it refuses, and says so.
    void SolveLevel(CQuovixDoc& doc, const CHeadlessPlatform& platform, bool bLoaded, CLevelJob& job) const
    {
        CLevelResult result;
        result.m_strName = job.m_strName;
        CSteps solution;
        if (!bLoaded || !doc.IsPlayable())
        {
            result.m_status = ELevelStatus::Invalid;
            if (platform.m_messages.empty())
                job.m_strErr += InvalidReason(doc, job.m_strName);
        }
        else if (!HasBoxOffGoal(doc.Board()))
            result.m_status = ELevelStatus::AlreadySolved;
        else
        {
            doc.CompactBoard();
            std::atomic<bool> cancel{false};
            CSearchProgress progress;
            const CSearchLimits limits{m_options.m_nMaxNodes, m_nMaxBytesPerLevel, &cancel, &progress,
                                       m_nThreadsPerLevel};
            const auto start = std::chrono::steady_clock::now();
            CSolveOutcome outcome;
            {
                CSearchWatch watch(m_options.m_dTimeLimit, cancel, progress, m_pProgressOut);
                outcome = m_options.m_bOptimize ? Optimize(doc, limits, job) : doc.RunSearch(m_options.m_mode, limits);
            }
            if (job.m_nExit == EXIT_TROUBLE)
                return;
            result.m_dSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            result.m_nNodes = outcome.m_nExpanded;
            solution = std::move(outcome.m_steps);
            if (outcome.m_stopReason != EStopReason::None)
                result.m_status = ELevelStatus::Stopped;
            else if (solution.empty())
                result.m_status = ELevelStatus::NoSolution;
            else
            {
                result.m_status = ELevelStatus::Solved;
                DescribeSolution(solution, result);
            }
        }

        job.m_strOut = FormatResultLine(result) + "\n";
        if (result.m_status != ELevelStatus::Solved && result.m_status != ELevelStatus::AlreadySolved)
            job.m_nExit = EXIT_UNSOLVED;
        // A level solved as it stands is solved by no move: its step file is empty.
        const bool bSolved = result.m_status == ELevelStatus::Solved || result.m_status == ELevelStatus::AlreadySolved;
        if (bSolved && !m_options.m_strStepFile.empty())
            WriteSolution(solution, job);
        if (result.m_status == ELevelStatus::Solved && job.m_pFile)
            NoteFileSolution(doc, result.m_strLurd, job);
    }

    // The solution goes under its level unless the file holds it there already.
    void NoteFileSolution(const CQuovixDoc& doc, const std::string& lurd, CLevelJob& job) const
    {
        for (const CFileSolution& inFile : ReadFileSolutions(job.m_pFile->m_bytes, job.m_nLevelEnd, job.m_nTextEnd))
            if (CStoredSolution replayed; ReplaySolution(doc, inFile.m_strLurd, replayed) && replayed.m_strLurd == lurd)
                return;
        job.m_solution = {SectionName(), lurd};
    }

    // What the run's solutions are best by, if anything: the name of their sections.
    std::string SectionName() const
    {
        if (m_options.m_bOptimize)
            return m_options.m_optimizeMetric == EOptimizeMetric::Moves ? "moves" : "pushes";
        const bool bExact = m_options.m_mode == ESolveMode::FewestPushes || m_options.m_mode == ESolveMode::FewestMoves;
        return bExact ? SolveModeName(m_options.m_mode) : "";
    }

    // Writes the file of the job's level once its last level is done, with the solutions of
    // all its levels, from the last level up so that the places of those above stay.
    void WriteFileSolutions(size_t nJob)
    {
        const CLevelJob& job = Job(nJob);
        if (!job.m_pFile || job.m_pFile->m_nLastJob != nJob)
            return;
        std::vector<uint8_t> bytes = job.m_pFile->m_bytes;
        bool bChanged = false;
        for (size_t i = nJob + 1; i-- > 0 && Job(i).m_pFile == job.m_pFile;)
            if (const CLevelJob& level = Job(i); !level.m_solution.m_strLurd.empty())
            {
                bytes = WithFileSolutions(bytes, level.m_nLevelEnd, level.m_nTextEnd, {level.m_solution});
                bChanged = true;
            }
        if (!bChanged)
            return;
        if (const CWriteOutcome outcome = WriteWholeFile(job.m_strPath, bytes); !outcome)
        {
            std::fputs(("quovix-solve: cannot write " + job.m_strPath + ": " + outcome.m_strReason + "\n").c_str(), m_err);
            m_nExit = std::max(m_nExit, EXIT_TROUBLE);
        }
    }

    bool ReadStartFile()
    {
        std::vector<uint8_t> bytes;
        // A solution is text, as a level is, and read under the same bounds.
        if (const CReadOutcome read = ReadLevelFile(m_options.m_strStartFile, bytes); !read)
        {
            std::fprintf(m_err, "quovix-solve: cannot read %s: %s\n", m_options.m_strStartFile.c_str(),
                         ReadFailure(read).c_str());
            m_nExit = EXIT_TROUBLE;
            return false;
        }
        m_strStart.assign(bytes.begin(), bytes.end());
        return true;
    }

    // The solution to improve, from --start or else from the strong mode, made better in what is
    // left of the time; a stop ends only the optimizing. A start that does not solve the level is
    // trouble, said on stderr.
    CSolveOutcome Optimize(CQuovixDoc& doc, const CSearchLimits& limits, CLevelJob& job) const
    {
        CSolveOutcome found;
        if (m_options.m_strStartFile.empty())
            found = doc.RunSearch(ESolveMode::Strong, limits);
        else
        {
            CLurdSteps start = StepsOfLurd(m_strStart, doc.Board(), BOARD_ROWS, BOARD_COLS);
            if (start.m_nRefusedAt != std::string_view::npos || !start.m_bSolved)
            {
                job.m_strErr += job.m_strName + ": " + m_options.m_strStartFile + " does not solve the level: " +
                                (start.m_nRefusedAt != std::string_view::npos
                                     ? "character " + std::to_string(start.m_nRefusedAt + 1) + " is refused\n"
                                     : "a box is left off its goal\n");
                job.m_nExit = EXIT_TROUBLE;
                return {};
            }
            found.m_steps = std::move(start.m_steps);
        }
        if (found.m_steps.empty())
            return found;
        CSolveOutcome better = doc.RunOptimize(m_options.m_optimizeMetric, found.m_steps, m_nThreadsPerLevel, limits);
        better.m_nExpanded += found.m_nExpanded;
        better.m_stopReason = EStopReason::None;
        return better;
    }

    // The validation is silent about the number of men and about boxes and goals that differ
    // in number; say it here, so that every invalid level comes with its reason.
    static std::string InvalidReason(const CQuovixDoc& doc, const std::string& name)
    {
        const int nMen = CountCells(doc.Board(), CELL_MAN);
        if (nMen != 1)
            return name + ": " + std::to_string(nMen) + " men on the board; a level needs one\n";
        return name + ": " + std::to_string(CountCells(doc.Board(), CELL_BOX)) + " boxes and " +
               std::to_string(CountCells(doc.Board(), CELL_GOAL)) +
               " goals; a level needs as many of each\n";
    }

    void WriteSolution(std::span<const CLineStep> solution, CLevelJob& job) const
    {
        const CWriteOutcome outcome = WriteWholeFile(m_options.m_strStepFile, WriteStepFile(solution));
        if (!outcome)
        {
            job.m_strErr += "quovix-solve: cannot write " + m_options.m_strStepFile + ": " + outcome.m_strReason + "\n";
            job.m_nExit = EXIT_TROUBLE;
        }
    }

    void Publish(const CLevelJob& job)
    {
        // --print puts an empty line between levels.
        if (m_options.m_bPrint && !job.m_strName.empty() && m_bPrintedOne)
            std::fputs("\r\n", m_out);
        m_bPrintedOne = m_bPrintedOne || (m_options.m_bPrint && !job.m_strName.empty());
        std::fputs(job.m_strErr.c_str(), m_err);
        std::fwrite(job.m_strOut.data(), 1, job.m_strOut.size(), m_out);
        std::fflush(m_err);
        // A failed write may have been found before the flush, which then has nothing to write.
        if ((std::fflush(m_out) != 0 || std::ferror(m_out)) && !m_bOutFailed)
        {
            std::fprintf(m_err, "quovix-solve: cannot write the results: %s\n", std::strerror(errno));
            m_bOutFailed = true;
            m_nExit = EXIT_TROUBLE;
        }
        m_nExit = std::max(m_nExit, job.m_nExit);
    }

    const CSolveOptions& m_options;
    std::FILE* const m_out;
    std::FILE* const m_err;
    std::FILE* m_pProgressOut = nullptr;
    uint64_t m_nMaxBytesPerLevel = 0;
    unsigned m_nThreadsPerLevel = 1;
    std::string m_strStart;   // the text of --start
    std::vector<CLevelFile> m_files;
    // Jobs are added while others run: a deque keeps every job where it is.
    std::deque<CLevelJob> m_jobs;
    std::mutex m_jobsMutex;
    size_t m_nNextFile = 0;
    std::atomic<bool> m_bOutFailed{false};
    bool m_bPrintedOne = false;
    int m_nExit = 0;
};

} // namespace

// 3 levels with 8 workers allowed give 3, 10 with 4 give 4, and no levels give 1. The inner max
// keeps the upper bound from falling below the lower one, which std::clamp requires.
unsigned WorkersFor(size_t nLevels, unsigned nWorkers)
{
    return static_cast<unsigned>(std::clamp<size_t>(nLevels, 1, std::max(nWorkers, 1u)));
}

// Rounds down. The smallest nonzero --max-memory, 1048576 bytes, split by the largest -j, 4096,
// still leaves 256, so these options cannot round a limit down to 0, which would lift it.
uint64_t MemoryShare(uint64_t nMaxBytes, unsigned nWorkersUsed)
{
    return nMaxBytes / std::max(nWorkersUsed, 1u);
}

int RunBatch(const CSolveOptions& options, std::FILE* out, std::FILE* err)
{
    return CBatchRun(options, out, err).Run();
}
