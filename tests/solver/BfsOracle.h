#pragma once
// Plain breadth-first searches that give the true fewest pushes and fewest moves of a level, to
// hold the solver's optimal modes against. Their only pruning is the simple dead square: a cell
// from which a box alone on the board could never be pushed onto a goal.

#include <cstddef>

#include "TestBoard.h"

enum class EOracleOutcome { Solved, Unsolvable, OverBudget };

struct COracleResult
{
    EOracleOutcome m_eOutcome = EOracleOutcome::OverBudget;
    int m_nCost = 0;          // pushes or moves of an optimal solution, when solved
    size_t m_nStates = 0;     // distinct states stored
};

// States are the box cells plus the man's region (its smallest cell); one level per push.
COracleResult FewestPushesByBfs(const CTestBoard& level, size_t maxStates);

// States are the box cells plus the man's cell; one level per move, walk or push.
COracleResult FewestMovesByBfs(const CTestBoard& level, size_t maxStates);
