#pragma once
// Holds an exact mode to the referees on one level. A solution must replay legally to a solved
// board, and an optimal mode's may cost no less than the breadth-first search finds. The
// dead-position tests must change nothing but the nodes: with them the search gives the same
// answer, letter for letter, as without them, from no more expanded nodes. (Without them the
// search is not the yardstick of optimality: its zone rule refuses some pushes that a solution
// needs, so on a few small levels it misses a solution or the shortest one, by design.)
// Shared by the unit test and the fuzz target.

#include <cstddef>
#include <cstdint>
#include <string>

#include "SmallLevel.h"
#include "SolveMode.h"
#include "TestBoard.h"

// Empty when the mode's answer holds, otherwise what is wrong with it.
std::string CheckExactAnswer(const CTestBoard& level, ESolveMode mode, uint64_t maxNodes, size_t oracleStates);
