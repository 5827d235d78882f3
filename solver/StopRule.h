#pragma once
// How a caller limits and watches a search, and the rule that hears it. Every part of the
// solver that may spend long asks the rule: the search loop once per expanded node, the
// push-distance table per goal and every few thousand states, the zone analysis per zone.
// The bound needs no ear of its own: one assignment takes polynomial time, and the search
// loop asks between expansions.

#include <atomic>
#include <cstdint>

// Why a search ended without a solution although it had not finished.
enum class EStopReason { None, Budget, Cancelled };

// Counters another thread may read while a search runs.
struct CSearchProgress
{
    std::atomic<uint64_t> m_nExpanded{0};
    std::atomic<uint64_t> m_nStored{0};
};

// Optional ways to stop a search. Zero means no limit.
struct CSearchLimits
{
    uint64_t m_nMaxNodes = 0;                   // nodes expanded
    uint64_t m_nMaxBytes = 0;                   // bytes of the node store
    const std::atomic<bool>* m_pCancel = nullptr;
    CSearchProgress* m_pProgress = nullptr;     // updated while the search runs
    unsigned m_nThreads = 1;                    // the strong search may run so many side by side
};

class CStopRule
{
public:
    explicit CStopRule(const CSearchLimits& limits) : m_limits(limits) {}

    // Whether the cancel flag has been raised; once heard, the rule stays stopped.
    bool IsCancelled()
    {
        if (m_eReason == EStopReason::None && m_limits.m_pCancel != nullptr &&
            m_limits.m_pCancel->load(std::memory_order_relaxed))
            m_eReason = EStopReason::Cancelled;
        return m_eReason != EStopReason::None;
    }

    // The search loop's check: the cancel flag, then the node and memory budgets.
    bool ShouldStop(uint64_t expanded, uint64_t stored, uint64_t bytes)
    {
        Publish(expanded, stored);
        if (IsCancelled())
            return true;
        if ((m_limits.m_nMaxNodes != 0 && expanded >= m_limits.m_nMaxNodes) ||
            (m_limits.m_nMaxBytes != 0 && bytes > m_limits.m_nMaxBytes))
            m_eReason = EStopReason::Budget;
        return m_eReason != EStopReason::None;
    }

    void Publish(uint64_t expanded, uint64_t stored) const
    {
        if (m_limits.m_pProgress != nullptr)
        {
            m_limits.m_pProgress->m_nExpanded.store(expanded, std::memory_order_relaxed);
            m_limits.m_pProgress->m_nStored.store(stored, std::memory_order_relaxed);
        }
    }

    EStopReason Reason() const { return m_eReason; }

private:
    CSearchLimits m_limits;
    EStopReason m_eReason = EStopReason::None;
};
