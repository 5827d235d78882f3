#include "BatchRun.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Collection.h"
#include "File.h"
#include "HeadlessPlatform.h"
#include "Report.h"
#include "SearchWatch.h"
#include "Solve.h"
#include "StepFile.h"

namespace
{

constexpr int EXIT_UNSOLVED = 1;
constexpr int EXIT_TROUBLE = 2;

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& reason)
{
    std::FILE* pFile = std::fopen(path.c_str(), "rb");
    if (!pFile)
    {
        reason = std::strerror(errno);
        return false;
    }
    uint8_t buffer[65536];
    size_t nRead;
    while ((nRead = std::fread(buffer, 1, sizeof buffer, pFile)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + nRead);
    const bool bFailed = std::ferror(pFile);
    if (bFailed)
        reason = std::strerror(errno);
    std::fclose(pFile);
    return !bFailed;
}

bool HasBoxOffGoal(const uint8_t* board)
{
    return std::any_of(board, board + BOARD_CELLS, [](uint8_t code) {
        return (code & CELL_BOX) && !(code & CELL_GOAL);
    });
}

class CBatchRun
{
public:
    CBatchRun(const CSolveOptions& options, std::FILE* out, std::FILE* err)
        : m_options(options), m_out(out), m_err(err), m_doc(m_platform),
          m_pProgressOut(isatty(fileno(err)) ? err : nullptr)
    {
        m_platform.m_pMessageEcho = err;
    }

    int Run()
    {
        for (const auto& path : m_options.m_files)
            RunFile(path);
        return m_nExit;
    }

private:
    void RunFile(const std::string& path)
    {
        std::vector<uint8_t> bytes;
        std::string reason;
        if (!ReadWholeFile(path, bytes, reason))
        {
            std::fprintf(m_err, "quovix-solve: cannot read %s: %s\n", path.c_str(), reason.c_str());
            m_nExit = EXIT_TROUBLE;
            return;
        }
        std::vector<std::string> levels = SplitCollection(bytes.data(), bytes.size());
        // Without a level the file reads as the window reads it: a board of walls only.
        if (levels.empty())
            levels.emplace_back();
        if (!m_options.m_strStepFile.empty() && levels.size() != 1)
        {
            std::fprintf(m_err, "quovix-solve: --stp needs a run over one level; %s holds %zu\n",
                         path.c_str(), levels.size());
            m_nExit = EXIT_TROUBLE;
            return;
        }

        for (size_t i = 0; i < levels.size(); ++i)
        {
            const std::string name = path + "#" + std::to_string(i + 1);
            m_platform.m_strMessagePrefix = name + ": ";
            m_doc.LoadLevel({reinterpret_cast<const uint8_t*>(levels[i].data()), levels[i].size()},
                            path);
            if (m_options.m_bPrint)
                PrintLevel();
            else
                SolveLevel(name);
            m_platform.ClearRecords();
        }
    }

    void PrintLevel()
    {
        if (m_bPrintedOne)
            std::fputs("\r\n", m_out);
        m_bPrintedOne = true;
        const std::vector<uint8_t> bytes = m_doc.LevelBytes();
        std::fwrite(bytes.data(), 1, bytes.size(), m_out);
    }

    void SolveLevel(const std::string& name)
    {
        CLevelResult result;
        result.m_strName = name;
        CStepChain solution;
        if (!m_doc.IsPlayable())
            result.m_status = ELevelStatus::Invalid;
        else if (!HasBoxOffGoal(m_doc.Board()))
            result.m_status = ELevelStatus::AlreadySolved;
        else
        {
            m_doc.CompactBoard();
            std::atomic<bool> cancel{false};
            CSearchProgress progress;
            const CSearchLimits limits{m_options.m_nMaxNodes, m_options.m_nMaxBytes, &cancel,
                                       &progress};
            const auto start = std::chrono::steady_clock::now();
            CSolveOutcome outcome;
            {
                CSearchWatch watch(m_options.m_dTimeLimit, cancel, progress, m_pProgressOut);
                outcome = m_doc.RunSearch(m_options.m_mode, limits);
            }
            result.m_dSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            result.m_nNodes = outcome.m_nExpanded;
            solution = std::move(outcome.m_chain);
            if (outcome.m_stopReason != EStopReason::None)
                result.m_status = ELevelStatus::Stopped;
            else if (!solution)
                result.m_status = ELevelStatus::NoSolution;
            else
            {
                result.m_status = ELevelStatus::Solved;
                DescribeSolution(solution.First(), result);
            }
        }

        std::fprintf(m_out, "%s\n", FormatResultLine(result).c_str());
        std::fflush(m_out);
        if (result.m_status != ELevelStatus::Solved && result.m_status != ELevelStatus::AlreadySolved)
            m_nExit = std::max(m_nExit, EXIT_UNSOLVED);
        if (result.m_status == ELevelStatus::Solved && !m_options.m_strStepFile.empty())
            WriteSolution(solution.First());
    }

    void WriteSolution(const CStep* pSolution)
    {
        CFile file;
        const bool bOpened = file.Open(m_options.m_strStepFile, CFile::modeCreateWrite);
        if (bOpened)
            for (const uint8_t byte : WriteStepFile(pSolution))
                file.Write(byte);
        if (!bOpened || !file.Close())
        {
            std::fprintf(m_err, "quovix-solve: cannot write %s: %s\n",
                         m_options.m_strStepFile.c_str(), std::strerror(errno));
            m_nExit = EXIT_TROUBLE;
        }
    }

    const CSolveOptions& m_options;
    std::FILE* const m_out;
    std::FILE* const m_err;
    CHeadlessPlatform m_platform;
    CQuovixDoc m_doc;
    std::FILE* const m_pProgressOut;
    bool m_bPrintedOne = false;
    int m_nExit = 0;
};

} // namespace

int RunBatch(const CSolveOptions& options, std::FILE* out, std::FILE* err)
{
    return CBatchRun(options, out, err).Run();
}
