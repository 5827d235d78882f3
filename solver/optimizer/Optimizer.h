#pragma once
// The solution optimizer: takes a level and a solution and returns one never worse by the
// metric, usually much shorter. It searches exactly the vicinity of the solution's line, the
// positions on it and those with a few boxes moved a few steps off it, for the best way through
// them; it starts again from each better line, and widens the vicinity while the line stays.

#include <atomic>
#include <cstdint>

#include "Step.h"
#include "StopRule.h"
#include "optimizer/Line.h"

// The best solution so far, for another thread to show while the optimizer runs.
struct COptimizeProgress
{
    std::atomic<uint64_t> m_nMoves{0};
    std::atomic<uint64_t> m_nPushes{0};
};

struct COptimizeResult
{
    ELineCheck m_eInput = ELineCheck::Solves; // anything else: nothing was optimized
    int m_nBadStep = -1;                      // the first illegal step of the input, from 0
    CStepChain m_steps;                       // the best solution, when the input solves
    uint64_t m_nMoves = 0;
    uint64_t m_nPushes = 0;
    EStopReason m_eStopReason = EStopReason::None; // a limit ended the run early
    uint64_t m_nExpanded = 0;                      // positions the searches expanded
};

// board: the compacted level (outer frame walls); solution: steps from its start. The limits'
// cancel flag and memory budget end the run with the best solution so far, and their progress
// counts the positions expanded; the optimizer has no end of its own but the widest vicinity
// it tries. threads: searches run at once, each on a stretch of the line.
COptimizeResult OptimizeSolution(const uint8_t* board, int8_t rows, int8_t cols, const CStep* solution,
                                 EOptimizeMetric metric, unsigned threads, const CSearchLimits& limits,
                                 COptimizeProgress* pProgress = nullptr);
