// Fuzz target of the strong search: the bytes draw a small level (SmallLevelText); a solution
// must replay legally to a solved board, and a "no solution" must agree with the breadth-first
// search, so that no pruning of the strong search ever cuts the only way to the goal. Each
// level is searched as it comes, then handed over at once from each search to the next, and
// handed over at once to the short search toward the goals, which then runs to the end: small
// levels seldom reach the searches after the first otherwise.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "StrongCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTestBoard level;
    std::string error;
    if (!BoardFromLevelText(SmallLevelText(data, size), level, error))
        return 0;
    const CStrongOptions earlyHandOver{.m_nFirstSearchNodes = 1, .m_nProbeNodes = 1};
    const CStrongOptions towardToTheEnd{.m_nFirstSearchNodes = 1, .m_nProbeNodes = 1000000};
    for (const CStrongOptions& options : {CStrongOptions{}, earlyHandOver, towardToTheEnd})
    {
        const std::string verdict = CheckStrongAnswer(level, 20000, 300000, options);
        if (!verdict.empty())
            std::fprintf(stderr, "%s\n", verdict.c_str());
        FUZZ_CHECK(verdict.empty());
    }
    return 0;
}
