#pragma once
// Holds the strong search to the referees on one level: a solution must replay legally to a
// solved board, and a "no solution" that was not a stop must agree with the breadth-first
// search. Shared by the unit test and the fuzz target.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "SmallLevel.h"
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
