#pragma once
// Holds the optimizer to the referees on one level: handed a poor but legal solution, its
// answer must replay legally to a solved board, be no worse than the solution it was given,
// and, where the level is small enough for the breadth-first searches, equal their optimum.
// Shared by the unit test and the fuzz target.

#include <cstdint>
#include <string>

#include "Step.h"
#include "TestBoard.h"

// A legal solution that wastes moves and pushes: random steps from the start, then the exact
// search's first solution from where they end (from the start when that is lost). Empty when
// the level has no solution within the search's budget.
CStepChain RandomSolution(const CTestBoard& level, uint32_t seed);

// Empty when the optimizer's answers for both metrics hold, otherwise what is wrong with them.
// oracleStates: the breadth-first searches' budget; an optimum they do not find is not asked.
std::string CheckOptimizerAnswers(const CTestBoard& level, const CStep* solution, size_t oracleStates);
