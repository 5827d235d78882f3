#pragma once
// An independent referee for solutions in LURD letters: it knows nothing of the program's
// board, steps or solver, only the puzzle's rules on a level drawn in text.

#include <string>
#include <vector>

// Plays the letters on the level (rows of "#", " ", "$", "@", ".", "*", "+"; anything else is
// a wall): l u r d walk onto a free cell, L U R D push a box onto a free cell beyond it. Returns
// an empty string when every move is legal and every box ends on a goal, else what went wrong.
std::string ReplayLurd(std::vector<std::string> rows, const std::string& lurd);
