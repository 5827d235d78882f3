#pragma once
// The command line of quovix-solve.

#include <cstdint>
#include <string>
#include <vector>

#include "QuovixDoc.h"
#include "optimizer/Line.h"

struct CSolveOptions
{
    ESolveMode m_mode = ESolveMode::FewestPushes;
    uint64_t m_nMaxNodes = 0;       // nodes expanded per level; 0: no limit
    uint64_t m_nMaxBytes = 0;       // bytes of search nodes per level; 0: no limit
    double m_dTimeLimit = 0;        // seconds per level; 0: no limit
    unsigned m_nWorkers = 1;        // levels solved at once; each gets its share of m_nMaxBytes
    unsigned m_nThreads = 0;        // threads of a strong search; 0: the cores the levels leave
    unsigned m_nCores = 1;          // what -j and --threads share
    std::string m_strStepFile;      // where the solution of a single-level run goes; empty: nowhere
    bool m_bOptimize = false;       // improve a solution by m_optimizeMetric
    EOptimizeMetric m_optimizeMetric = EOptimizeMetric::Moves;
    std::string m_strStartFile;     // the LURD solution to improve; empty: the strong mode's
    bool m_bWriteSolutions = false; // write each solution into its level file, under the level
    bool m_bPrint = false;          // write the levels as read instead of solving them
    bool m_bHelp = false;
    std::vector<std::string> m_files;
};

// Fills options from argv[1..argc-1]; the memory limit starts at nDefaultMaxBytes and the
// number of workers at nDefaultWorkers, the machine's cores. Returns the reason when the arguments cannot be used,
// else an empty string.
std::string ParseArguments(int argc, const char* const* argv, uint64_t nDefaultMaxBytes,
                           unsigned nDefaultWorkers, CSolveOptions& options);

// What --help prints.
extern const char* const HELP_TEXT;
