#pragma once
// The box-pushing solver: one object per board, built from a compacted board whose outer
// frame is walls. A solve analyses the board, searches positions by pushes and returns the
// solution as a chain of steps that the caller owns. Solvers share no state, so several may
// run at once on different threads.

#include <cstdint>
#include <vector>

#include "Cells.h"
#include "exact/Deadlocks.h"
#include "exact/Grid.h"
#include "exact/PathSearch.h"
#include "SolveMode.h"
#include "SolveResult.h"
#include "Step.h"
#include "StopRule.h"

class CSolver
{
public:
    CSolver(const uint8_t* board, int8_t rows, int8_t cols);
    CSolver(const CSolver&) = delete;
    CSolver& operator=(const CSolver&) = delete;

    // tests: the exact modes' dead-position tests, all on unless a check switches one off.
    CSolveResult Solve(ESolveMode mode, const CSearchLimits& limits = {}, const CExactDeadlockTests& tests = {});

    // The man's fewest steps from start to goal with the boxes where the board has them, or
    // DIST_INFINITE. On success WalkGoal() ends the walk's path (click-to-walk).
    int WalkSearch(int startRow, int startCol, int goalRow, int goalCol);
    const CPathNode* WalkGoal() const { return m_paths.WalkGoal(); }

private:
    // The board as given: the strong search builds its own analysis from it.
    std::vector<uint8_t> m_board;
    CGrid m_grid;
    CPathSearch m_paths;
};
