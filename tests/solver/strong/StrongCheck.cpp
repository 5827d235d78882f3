#include "StrongCheck.h"

#include "BfsOracle.h"
#include "Referee.h"

std::vector<CStrongCheckWay> StrongCheckWays()
{
    std::vector<CStrongCheckWay> ways{{"as it comes", {}}};
    CStrongOptions early;
    for (CStrongSearchRow& row : early.m_schedule)
        row.m_nShare = 1;
    ways.push_back({"handed over early", early});
    const CStrongSchedule rows = StrongSchedule();
    for (size_t k = 0; k < rows.size(); ++k)
    {
        CStrongOptions alone;
        alone.m_schedule = {rows[k]};
        if (rows[k].m_advice.m_bGoalCuts && k + 1 < rows.size())
            alone.m_schedule.push_back(rows[k + 1]);
        ways.push_back({std::string(rows[k].m_pName) + " alone", alone});
    }
    // Side by side, each search beside the schedule handing over after its first few positions
    // too, so that a level small enough for the first search still meets them all.
    ways.push_back({"on four threads", early, 4});
    return ways;
}

std::string CheckStrongAnswer(const CTestBoard& level, uint64_t maxNodes, size_t oracleStates,
                              const CStrongOptions& options, unsigned threads)
{
    CSearchLimits limits;
    limits.m_nMaxNodes = maxNodes;
    limits.m_nThreads = threads;
    const CSolveResult result = SolveStrong(level.m_cells.data(), static_cast<int8_t>(level.m_nRows),
                                             static_cast<int8_t>(level.m_nCols), limits, options);
    if (result.m_steps)
    {
        const CReplay replay = ReplaySteps(level, result.m_steps.First());
        if (!replay.m_bLegal)
            return "illegal step: " + replay.m_strError;
        return replay.m_bSolved ? "" : "the steps leave a box off its goal";
    }
    if (result.m_eStopReason != EStopReason::None)
        return "";
    const COracleResult oracle = FewestPushesByBfs(level, oracleStates);
    if (oracle.m_eOutcome == EOracleOutcome::Solved && oracle.m_nCost > 0)
        return "no solution claimed, but " + std::to_string(oracle.m_nCost) + " pushes solve it";
    return "";
}

std::string SmallLevelText(const uint8_t* data, size_t size)
{
    if (size < 3)
        return "";
    const int rows = 1 + data[0] % 7, cols = 1 + data[1] % 7, boxes = 1 + data[2] % 3;
    size_t next = 3;
    auto take = [&] { return next < size ? data[next++] : 0; };
    // The drawn cells inside a frame of walls.
    const int width = cols + 2;
    std::string cells((rows + 2) * width, '#');
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= cols; ++col)
            cells[row * width + col] = take() % 6 == 0 ? '#' : ' ';
    auto cellAt = [&](uint8_t byte) { return (1 + byte / cols % rows) * width + 1 + byte % cols; };
    cells[cellAt(take())] = '@';
    for (int k = 0; k < boxes; ++k)
        cells[cellAt(take())] = '$';
    for (int k = 0; k < boxes; ++k)
    {
        char& cell = cells[cellAt(take())];
        cell = cell == '$' ? '*' : cell == '@' ? '+' : '.';
    }
    std::string text;
    for (int row = 0; row < rows + 2; ++row)
        text += cells.substr(row * width, width) + "\n";
    return text;
}
