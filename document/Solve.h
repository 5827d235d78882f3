#pragma once
// What a search run on the compacted board gives back, before the document takes it in.

#include <cstdint>

#include "Solver.h"
#include "Step.h"

struct CSolveOutcome
{
    CStepChain m_chain;                 // the solution, if one was found
    EStopReason m_stopReason = EStopReason::None;
    uint64_t m_nExpanded = 0;
    uint64_t m_nStored = 0;
};
