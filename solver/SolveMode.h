#pragma once
// The solver's search modes, and their names on the command line, in tests and in the benchmark.

// Strong is not exact: it finds any solution as fast as it can and stands outside the list of
// the exact modes, whose answers are fixed.
enum class ESolveMode { Any, FewestPushes, FewestMoves, Strong };

constexpr ESolveMode ALL_SOLVE_MODES[] = {ESolveMode::Any, ESolveMode::FewestPushes,
                                          ESolveMode::FewestMoves};

constexpr const char* SolveModeName(ESolveMode mode)
{
    switch (mode)
    {
    case ESolveMode::Any: return "any";
    case ESolveMode::FewestPushes: return "pushes";
    case ESolveMode::FewestMoves: return "moves";
    case ESolveMode::Strong: return "strong";
    }
    return "";
}
