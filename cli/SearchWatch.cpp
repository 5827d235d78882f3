#include "SearchWatch.h"

#include <algorithm>

namespace
{

using namespace std::chrono_literals;

constexpr auto PROGRESS_DELAY = 1s;
constexpr auto PROGRESS_PERIOD = 250ms;

} // namespace

CSearchWatch::CSearchWatch(double dTimeLimit, std::atomic<bool>& cancel,
                           const CSearchProgress& progress, std::FILE* pProgressOut)
    : m_start(std::chrono::steady_clock::now()), m_dTimeLimit(dTimeLimit), m_cancel(cancel),
      m_progress(progress), m_pProgressOut(pProgressOut)
{
    if (m_dTimeLimit > 0 || m_pProgressOut)
        m_thread = std::thread(&CSearchWatch::Run, this);
}

CSearchWatch::~CSearchWatch()
{
    {
        std::lock_guard lock(m_mutex);
        m_bDone = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
    if (m_bLineShown)
    {
        std::fputs("\r\x1b[K", m_pProgressOut);
        std::fflush(m_pProgressOut);
    }
}

std::optional<std::chrono::steady_clock::time_point> CSearchWatch::CancelledAt() const
{
    std::lock_guard lock(m_mutex);
    return m_cancelledAt;
}

void CSearchWatch::Run()
{
    using Clock = std::chrono::steady_clock;
    const auto never = Clock::time_point::max();
    auto deadline = never;
    // A limit that the clock cannot count to from now (some 290 years) is no limit; the margin
    // keeps the rounding of seconds to ticks inside the clock's range.
    const double dSecondsLeft = std::chrono::duration<double>(never - m_start).count();
    if (m_dTimeLimit > 0 && m_dTimeLimit < dSecondsLeft * 0.99)
        deadline = m_start + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(m_dTimeLimit));
    auto nextProgress = m_pProgressOut ? m_start + PROGRESS_DELAY : never;

    std::unique_lock lock(m_mutex);
    while (!m_bDone)
    {
        const auto wakeAt = std::min(deadline, nextProgress);
        if (wakeAt == never)
            m_wake.wait(lock);
        else
            m_wake.wait_until(lock, wakeAt);
        if (m_bDone)
            break;
        const auto now = Clock::now();
        if (now >= deadline)
        {
            m_cancel.store(true);
            m_cancelledAt = now;
            deadline = never;
        }
        if (now >= nextProgress)
        {
            ShowProgress(now - m_start);
            nextProgress = now + PROGRESS_PERIOD;
        }
    }
}

void CSearchWatch::ShowProgress(std::chrono::steady_clock::duration elapsed)
{
    std::fprintf(m_pProgressOut, "\rnodes expanded %llu, stored %llu, %.1f s\x1b[K",
                 static_cast<unsigned long long>(m_progress.m_nExpanded.load()),
                 static_cast<unsigned long long>(m_progress.m_nStored.load()),
                 std::chrono::duration<double>(elapsed).count());
    std::fflush(m_pProgressOut);
    m_bLineShown = true;
}
