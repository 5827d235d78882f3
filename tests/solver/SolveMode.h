#pragma once
// The solver's three searches by name, for the tests and the benchmark that run all of them.

#include "Solver.h"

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

inline CStep* Solve(CSolver& solver, ESolveMode mode)
{
    switch (mode)
    {
    case ESolveMode::Any: return solver.SolveAny();
    case ESolveMode::FewestPushes: return solver.SolveFewestPushes();
    case ESolveMode::FewestMoves: return solver.SolveFewestMoves();
    }
    return nullptr;
}
