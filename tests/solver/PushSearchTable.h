#pragma once
// The push-distance table as the solver first filled it: one lone-box A* search (PushSearch)
// per open cell, goal and free side of the box. Kept as the reference that the faster table
// must equal, and as the "before" of its benchmark.

#include <vector>

class CGrid;

// Entry x * boxes + g, as the solver's table; DIST_INFINITE on walls and unreachable goals.
// The grid must hold no box bits, as after construction.
std::vector<int> PushDistancesByPushSearch(const CGrid& grid);
