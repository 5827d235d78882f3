#pragma once
// The strong search: any solution, found as fast as it can be, for large levels. It searches
// positions by pushes, and by macros that take a box through a tunnel or all the way onto a
// goal to fill next, taking turns between groups of positions with like features (goals
// filled, parts of the floor, boxes free to move) and within a group by turns the position
// reached by fewest unadvised moves and the one of lowest assignment estimate. It prunes
// positions that can never be solved, and where a part of the floor the man is shut out of
// must be opened first, it tries only the pushes into it. A short first search takes the
// advice of goal macros and of moves that join parts of the floor; the searches after it,
// each begun anew, differ in their groups, order, estimate and advice: most take a box's
// further pushes as advised too, one takes no advice and goes by its estimate alone, one
// searches backwards by pulls from the solved position, and one tries nothing but the goal
// macros where there are any. Where the goals stand between parts of the floor, a search
// backwards in groups of like features goes first after the short first search. It promises
// no short solution.

#include <cstdint>

#include "SolveResult.h"
#include "StopRule.h"
#include "strong/Options.h"

// board: the compacted level as the other searches take it (cell codes, outer frame walls).
CSolveResult SolveStrong(const uint8_t* board, int8_t rows, int8_t cols,
                         const CSearchLimits& limits, const CStrongOptions& options = {});
