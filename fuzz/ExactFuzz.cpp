// Fuzz target of the exact modes: the bytes draw a small level (SmallLevelText); in every mode
// a solution must replay legally to a solved board, the optimal modes' answers must cost what
// the breadth-first search finds, and a "no solution" must agree with it, so that no
// dead-position test ever prunes a position that has a solution.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "ExactCheck.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTestBoard level;
    std::string error;
    if (!BoardFromLevelText(SmallLevelText(data, size), level, error))
        return 0;
    for (ESolveMode mode : ALL_SOLVE_MODES)
    {
        const std::string verdict = CheckExactAnswer(level, mode, 20000, 300000);
        if (!verdict.empty())
            std::fprintf(stderr, "%s: %s\n", SolveModeName(mode), verdict.c_str());
        FUZZ_CHECK(verdict.empty());
    }
    return 0;
}
