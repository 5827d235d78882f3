#pragma once
// What a search run on the compacted board gives back, before the document takes it in.

#include <cstdint>

#include "Solver.h"
#include "StepLine.h"

struct CSolveOutcome
{
    CSteps m_steps;                     // the solution; empty when none was found
    EStopReason m_stopReason = EStopReason::None;
    uint64_t m_nExpanded = 0;
    uint64_t m_nStored = 0;
};
