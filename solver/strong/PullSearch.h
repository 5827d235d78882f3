#pragma once
// A search backwards from the solved position: boxes pulled off their goals, the man in any
// part of the floor he could have ended in, until the boxes stand on their start cells with
// the man's start in his region. Goals that must be filled in one order are emptied at once in
// the reverse order, which a search by pushes may take long to find; the hard part here is
// bringing each box back onto its own start cell instead. Best first, by the least total of
// pulls to the start cells, the box pulled last first between equals. It prunes only boxes
// that can reach no start cell, so when it runs out of positions there is no solution.

#include "strong/Board.h"
#include "strong/Result.h"

// By features, it takes turns between groups of positions with like features instead: the
// boxes on start cells, the parts of the floor and the boxes still on goals. Where the goals
// stand between parts of the floor, which box must leave them to which side is what makes
// the level hard, and the groups keep each way of emptying them going.
// earlier: what the searches before this one expanded and stored, counted on.
CStrongResult SearchByPulls(const CStrongBoard& board, const CSearchLimits& limits, const CStrongResult& earlier,
                            bool bByFeatures = false);
