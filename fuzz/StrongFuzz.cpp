// Fuzz target of the strong search: the bytes draw a small level (SmallLevelText); a solution
// must replay legally to a solved board, and a "no solution" must agree with the breadth-first
// search, so that no pruning of the strong search ever cuts the only way to the goal. Each
// level is searched in each of the ways that give every search its turn (StrongCheckWays).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "StrongCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::vector<CStrongCheckWay> ways = StrongCheckWays();
    CTestBoard level;
    std::string error;
    if (!BoardFromLevelText(SmallLevelText(data, size), level, error))
        return 0;
    for (const CStrongCheckWay& way : ways)
    {
        const std::string verdict = CheckStrongAnswer(level, 20000, 300000, way.m_options, way.m_nThreads);
        if (!verdict.empty())
            std::fprintf(stderr, "%s\n", verdict.c_str());
        FUZZ_CHECK(verdict.empty());
    }
    return 0;
}
