#pragma once
// Holds the strong search to the referees on one level: a solution must replay legally to a
// solved board, and a "no solution" that was not a stop must agree with the breadth-first
// search. Shared by the unit test and the fuzz target.

#include <cstddef>
#include <cstdint>
#include <string>

#include "strong/Search.h"
#include "TestBoard.h"

// The ways each small level is searched. Small levels seldom reach the searches after the
// first: besides the level as it comes, each search in turn hands over after one position, so
// that the last runs to the end, and each search between, handed over to at once, runs to the
// end.
struct CStrongCheckWay
{
    const char* m_pName;
    CStrongOptions m_options;
};
inline const CStrongCheckWay STRONG_CHECK_WAYS[] = {
    {"as it comes", {}},
    {"handed over early",
     {.m_nFirstSearchNodes = 1, .m_nInOrderNodes = 1, .m_nEstimateNodes = 1, .m_nPullNodes = 1,
      .m_nMainSearchNodes = 1, .m_nProbeNodes = 1, .m_nPlainProbeNodes = 1, .m_nGoalCutNodes = 1,
      .m_nPullFeatureNodes = 1}},
    {"in order", {.m_nFirstSearchNodes = 1, .m_nInOrderNodes = 1000000, .m_nPullFeatureNodes = 1}},
    {"by estimate",
     {.m_nFirstSearchNodes = 1, .m_nInOrderNodes = 1, .m_nEstimateNodes = 1000000, .m_nPullFeatureNodes = 1}},
    {"backwards",
     {.m_nFirstSearchNodes = 1, .m_nInOrderNodes = 1, .m_nEstimateNodes = 1, .m_nPullNodes = 1000000,
      .m_nPullFeatureNodes = 1}},
    {"main",
     {.m_nFirstSearchNodes = 1, .m_nInOrderNodes = 1, .m_nEstimateNodes = 1, .m_nPullNodes = 1,
      .m_nMainSearchNodes = 1000000, .m_nPullFeatureNodes = 1}},
    {"toward the goals",
     {.m_nFirstSearchNodes = 1, .m_nInOrderNodes = 1, .m_nEstimateNodes = 1, .m_nPullNodes = 1,
      .m_nMainSearchNodes = 1, .m_nProbeNodes = 1000000, .m_nPullFeatureNodes = 1}},
    {"toward the goals by plain distances",
     {.m_nFirstSearchNodes = 1, .m_nInOrderNodes = 1, .m_nEstimateNodes = 1, .m_nPullNodes = 1,
      .m_nMainSearchNodes = 1, .m_nProbeNodes = 1, .m_nPlainProbeNodes = 1000000,
      .m_nPullFeatureNodes = 1}},
    // Where the goal cuts run out of positions, the main search after them decides.
    {"by goal cuts",
     {.m_nFirstSearchNodes = 1, .m_nInOrderNodes = 1, .m_nEstimateNodes = 1, .m_nPullNodes = 1,
      .m_nMainSearchNodes = 1, .m_nProbeNodes = 1, .m_nPlainProbeNodes = 1, .m_nGoalCutNodes = 1000000,
      .m_nPullFeatureNodes = 1}},
    // Where the goals stand between parts of the floor: backwards, in groups of like features.
    {"backwards by features", {.m_nFirstSearchNodes = 1, .m_nPullFeatureNodes = 1000000}},
};

// Empty when the strong search's answer holds, otherwise what is wrong with it.
std::string CheckStrongAnswer(const CTestBoard& level, uint64_t maxNodes, size_t oracleStates,
                              const CStrongOptions& options = {});

// A small level as text, drawn from bytes: rows, columns and box count (at most three), then a
// wall-or-floor byte per cell, then the cells of the man, the boxes and the goals. Fewer bytes
// than that, or cells that collide, make a level the reader may reject.
std::string SmallLevelText(const uint8_t* data, size_t size);
