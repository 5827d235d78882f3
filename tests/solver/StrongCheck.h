#pragma once
// Holds the strong search to the referees on one level: a solution must replay legally to a
// solved board, and a "no solution" that was not a stop must agree with the breadth-first
// search. Shared by the unit test and the fuzz target.

#include <cstddef>
#include <cstdint>
#include <string>

#include "StrongSearch.h"
#include "TestBoard.h"

// Empty when the strong search's answer holds, otherwise what is wrong with it.
std::string CheckStrongAnswer(const CTestBoard& level, uint64_t maxNodes, size_t oracleStates,
                              const CStrongOptions& options = {});

// A small level as text, drawn from bytes: rows, columns and box count (at most three), then a
// wall-or-floor byte per cell, then the cells of the man, the boxes and the goals. Fewer bytes
// than that, or cells that collide, make a level the reader may reject.
std::string SmallLevelText(const uint8_t* data, size_t size);
