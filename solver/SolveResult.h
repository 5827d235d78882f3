#pragma once
// What a solve hands back: the solution, or why there is none, and what it took. Both engines
// fill it, and the strong searches hand it on, one to the next, each counting on from the last.

#include <cstdint>

#include "Step.h"
#include "StopRule.h"

struct CSolveResult
{
    CStepChain m_steps;              // empty: no solution found
    EStopReason m_eStopReason = EStopReason::None;
    uint64_t m_nExpanded = 0;
    uint64_t m_nStored = 0;
    uint64_t m_nPeakBytes = 0;       // bytes of the node store at the end
};
