// Every Microban I level in every mode under a fixed node budget: the result, the nodes
// expanded and the solution's moves must equal the recorded lines letter for letter. The
// search order decides which solution comes out, so a changed line means a changed engine.
//
// QUOVIX_RECORD_GOLDEN=FILE writes the lines of this engine to FILE instead of checking them.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Lurd.h"
#include "RecordedLines.h"
#include "Solver.h"
#include "TestBoard.h"

namespace
{

constexpr uint64_t GOLDEN_NODE_BUDGET = 200000;
constexpr int MICROBAN_I_LEVELS = 155;

// One line per level and mode: "NAME MODE solved nodes=E lurd=…" or "NAME MODE RESULT nodes=E".
std::string GoldenLine(const std::string& name, ESolveMode mode)
{
    CTestBoard board;
    std::string error;
    const std::string path = std::string(QUOVIX_MAPS_DIR) + "/" + name + ".sok";
    std::string line = name + " " + SolveModeName(mode) + " ";
    if (!LoadLevel(path, board, error))
        return line + "invalid";
    CSolver solver(board.Data(), board.m_nRows, board.m_nCols);
    CSearchLimits limits;
    limits.m_nMaxNodes = GOLDEN_NODE_BUDGET;
    const CSolveResult result = solver.Solve(mode, limits);
    const std::string nodes = " nodes=" + std::to_string(result.m_nExpanded);
    if (result.m_steps)
        line += "solved" + nodes + " lurd=" + LurdOfSteps(StepsOfChain(result.m_steps.First()));
    else
        line += (result.m_eStopReason == EStopReason::None ? "none" : "stopped") + nodes;
    return line;
}

std::string LevelName(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "microban01_%04d", number);
    return name;
}

TEST(Golden, MicrobanIEveryModeAsRecorded)
{
    if (!std::filesystem::exists(std::string(QUOVIX_MAPS_DIR) + "/" + LevelName(1) + ".sok"))
        GTEST_SKIP() << "the Microban I levels are not installed";
    std::vector<std::string> lines;
    for (int number = 1; number <= MICROBAN_I_LEVELS; ++number)
        for (ESolveMode mode : ALL_SOLVE_MODES)
            lines.push_back(GoldenLine(LevelName(number), mode));

    ExpectRecordedLines(lines, "QUOVIX_RECORD_GOLDEN", QUOVIX_GOLDEN_FILE);
}

} // namespace
