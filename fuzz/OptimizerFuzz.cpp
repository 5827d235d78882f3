// Fuzz target of the solution optimizer: the bytes draw a small level (SmallLevelText) and, from
// their hash, a random poor solution of it (RandomSolution). For both metrics the answer must
// replay legally to a solved board, be no worse than the solution given, and equal the
// breadth-first optimum where that search finds one.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "OptimizerCheck.h"
#include "StrongCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTestBoard level;
    std::string error;
    if (!BoardFromLevelText(SmallLevelText(data, size), level, error))
        return 0;
    uint32_t seed = 2166136261u;
    for (size_t at = 0; at < size; ++at)
        seed = (seed ^ data[at]) * 16777619u;
    const CStepChain solution = RandomSolution(level, seed);
    if (!solution)
        return 0;
    const std::string verdict = CheckOptimizerAnswers(level, solution.First(), 300000);
    if (!verdict.empty())
        std::fprintf(stderr, "%s\n", verdict.c_str());
    FUZZ_CHECK(verdict.empty());
    return 0;
}
