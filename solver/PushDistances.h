#pragma once
// The single-box push-distance table: for every cell and goal, the fewest pushes that bring a
// lone box from the cell to the goal, the man starting next to the box on whichever side
// gives the fewest. Other boxes are not on the grid, so these are single-box distances.

#include <cstdint>
#include <functional>

// cells: rows x cols cell codes whose frame is walls (walls carry CELL_WALL; goals and floor
// are open; no boxes). goalCells: the cell offsets of the nGoals goals. Writes table[x *
// nGoals + g] for every cell x and goal g: DIST_INFINITE for a wall, a cell without an open
// side, or a cell from which no pushes reach the goal.
//
// shouldStop, when set, is asked before each goal and every few thousand states; once it
// answers true the whole table is left DIST_INFINITE and the result is false. Otherwise the
// result is true.
bool FillPushDistances(const uint8_t* cells, int rows, int cols, const int* goalCells, int nGoals,
                       int* table, const std::function<bool()>& shouldStop);

// The other way round: table[x * nSources + k] is the fewest pushes that bring a lone box from
// source k's cell to cell x, which is as many pulls as bring it back.
void FillPushDistancesFrom(const uint8_t* cells, int rows, int cols, const int* sourceCells, int nSources,
                           int* table);
