#pragma once
// Runs one of the solver's searches by mode, for the tests and the benchmark that run all of them.

#include "SolveMode.h"
#include "Solver.h"

inline CStep* Solve(CSolver& solver, ESolveMode mode)
{
    switch (mode)
    {
    case ESolveMode::Any: return solver.SolveAny();
    case ESolveMode::FewestPushes: return solver.SolveFewestPushes();
    case ESolveMode::FewestMoves: return solver.SolveFewestMoves();
    case ESolveMode::Strong: break; // not a CSolver search: SolveStrong (StrongSearch.h) runs it
    }
    return nullptr;
}
