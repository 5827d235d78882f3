#pragma once
// Holds the strong search to the referees on one level: a solution must replay legally to a
// solved board, and a "no solution" that was not a stop must agree with the breadth-first
// search. Shared by the unit test and the fuzz target.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "strong/Search.h"
#include "TestBoard.h"

// The ways each small level is searched. Small levels seldom reach the searches after the
// first: besides the schedule as it comes, each search in turn hands over after one position,
// so that the last runs to the end, and each search runs alone to the end. The goal cuts, which
// prove nothing when they run out, are followed by the search after them.
struct CStrongCheckWay
{
    std::string m_strName;
    CStrongOptions m_options;
    unsigned m_nThreads = 1;
};
std::vector<CStrongCheckWay> StrongCheckWays();

// Empty when the strong search's answer holds, otherwise what is wrong with it.
std::string CheckStrongAnswer(const CTestBoard& level, uint64_t maxNodes, size_t oracleStates,
                              const CStrongOptions& options = {}, unsigned threads = 1);

// A small level as text, drawn from bytes: rows, columns and box count (at most three), then a
// wall-or-floor byte per cell, then the cells of the man, the boxes and the goals. Fewer bytes
// than that, or cells that collide, make a level the reader may reject.
std::string SmallLevelText(const uint8_t* data, size_t size);
