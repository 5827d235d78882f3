#pragma once
// The solver's search modes, and their names on the command line, in tests and in the benchmark.

enum class ESolveMode { Any, FewestPushes, FewestMoves };

constexpr ESolveMode ALL_SOLVE_MODES[] = {ESolveMode::Any, ESolveMode::FewestPushes,
                                          ESolveMode::FewestMoves};

constexpr const char* SolveModeName(ESolveMode mode)
{
    switch (mode)
    {
    case ESolveMode::Any: return "any";
    case ESolveMode::FewestPushes: return "pushes";
    case ESolveMode::FewestMoves: return "moves";
    }
    return "";
}
