#pragma once
// Small random levels for the tests that hold a search against the breadth-first search, and
// for the fuzz targets that do the same.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "TestBoard.h"

// A small level as text, drawn from bytes: rows, columns and box count (at most three), then a
// wall-or-floor byte per cell, then the cells of the man, the boxes and the goals. Fewer bytes
// than that, or cells that collide, make a level the reader may reject.
std::string SmallLevelText(const uint8_t* data, size_t size);

// The next level the reader takes among small levels drawn from random bytes, and its text.
// False when a hundred thousand draws in a row gave none.
bool DrawSmallLevel(std::mt19937& random, CTestBoard& level, std::string& text);
