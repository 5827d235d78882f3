#pragma once
// What the strong searches hand on, one to the next, and the stop they share.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Solver.h"
#include "Step.h"

struct CStrongResult
{
    CStepChain m_chain;       // walks and pushes from the start, empty when none was found
    EStopReason m_eStopReason = EStopReason::None;
    uint64_t m_nExpanded = 0; // by all the searches so far
    uint64_t m_nStored = 0;
};

// Asked between expansions: publishes the progress, and whether the search must stop now, its
// reason noted in result. stored: what the search running has stored; bytes: the memory it holds.
inline bool ShouldStrongSearchStop(const CSearchLimits& limits, CStrongResult& result, size_t stored, size_t bytes)
{
    if (limits.m_pProgress)
    {
        limits.m_pProgress->m_nExpanded.store(result.m_nExpanded, std::memory_order_relaxed);
        limits.m_pProgress->m_nStored.store(result.m_nStored + stored, std::memory_order_relaxed);
    }
    if (limits.m_pCancel && limits.m_pCancel->load(std::memory_order_relaxed))
        result.m_eStopReason = EStopReason::Cancelled;
    else if ((limits.m_nMaxNodes && result.m_nExpanded >= limits.m_nMaxNodes) ||
             (limits.m_nMaxBytes && bytes >= limits.m_nMaxBytes))
        result.m_eStopReason = EStopReason::Budget;
    return result.m_eStopReason != EStopReason::None;
}
