#pragma once
// Watches one running search from a second thread: raises the cancel flag when the time limit
// has passed, and, where asked, keeps one line of progress on a terminal once the search has
// run for a second. The search itself only reads the flag and bumps the counters.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>

#include "Solver.h"

class CSearchWatch
{
public:
    // dTimeLimit 0: no limit. pProgressOut null: no progress line.
    CSearchWatch(double dTimeLimit, std::atomic<bool>& cancel, const CSearchProgress& progress,
                 std::FILE* pProgressOut);
    // Stops watching and erases the progress line.
    ~CSearchWatch();
    CSearchWatch(const CSearchWatch&) = delete;
    CSearchWatch& operator=(const CSearchWatch&) = delete;

    // When the time limit raised the cancel flag, if it did.
    std::optional<std::chrono::steady_clock::time_point> CancelledAt() const;

private:
    void Run();
    void ShowProgress(std::chrono::steady_clock::duration elapsed);

    const std::chrono::steady_clock::time_point m_start;
    const double m_dTimeLimit;
    std::atomic<bool>& m_cancel;
    const CSearchProgress& m_progress;
    std::FILE* const m_pProgressOut;
    bool m_bLineShown = false;
    std::optional<std::chrono::steady_clock::time_point> m_cancelledAt;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_bDone = false;
    std::thread m_thread;
};
