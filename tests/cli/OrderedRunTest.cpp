#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include "BatchRun.h"
#include "OrderedRun.h"

namespace
{

using namespace std::chrono_literals;

// Jobs that end in a scrambled order are still published 0, 1, 2, ..., each after its work, and
// never more than the workers run at once.
TEST(OrderedRun, PublishesInNumberOrderWhateverOrderTheJobsEndIn)
{
    for (unsigned nWorkers : {1u, 2u, 3u, 8u})
    {
        constexpr size_t COUNT = 40;
        std::vector<std::chrono::microseconds> delays(COUNT);
        std::mt19937 random(nWorkers);
        for (auto& delay : delays)
            delay = std::chrono::microseconds(random() % 3000);

        std::vector<std::atomic<bool>> worked(COUNT);
        std::atomic<int> running{0}, mostRunning{0};
        std::vector<size_t> published;
        RunInOrder(
            nWorkers, [&](size_t i) { return i < COUNT; },
            [&](size_t i) {
                const int now = ++running;
                int most = mostRunning.load();
                while (now > most && !mostRunning.compare_exchange_weak(most, now))
                {
                }
                std::this_thread::sleep_for(delays[i]);
                worked[i] = true;
                --running;
            },
            [&](size_t i) {
                EXPECT_TRUE(worked[i]) << i;
                published.push_back(i);
            });

        ASSERT_EQ(published.size(), COUNT) << nWorkers;
        for (size_t i = 0; i < COUNT; ++i)
            EXPECT_EQ(published[i], i) << nWorkers;
        EXPECT_LE(mostRunning.load(), static_cast<int>(nWorkers));
    }
}

// With two workers the second job starts while the first still runs: the first waits for it.
TEST(OrderedRun, RunsJobsAtOnce)
{
    std::mutex mutex;
    std::condition_variable started;
    bool bSecondStarted = false;
    bool bFirstSawSecond = false;
    RunInOrder(
        2, [](size_t i) { return i < 2; },
        [&](size_t i) {
            std::unique_lock lock(mutex);
            if (i == 1)
            {
                bSecondStarted = true;
                started.notify_all();
            }
            else
                bFirstSawSecond = started.wait_for(lock, 10s, [&] { return bSecondStarted; });
        },
        [](size_t) {});
    EXPECT_TRUE(bFirstSawSecond);
}

TEST(OrderedRun, NoJobsNoCalls)
{
    for (unsigned nWorkers : {1u, 4u})
    {
        int nCalls = 0;
        RunInOrder(nWorkers, [](size_t) { return false; }, [&](size_t) { ++nCalls; }, [&](size_t) { ++nCalls; });
        EXPECT_EQ(nCalls, 0);
    }
}

// Jobs are asked for one at a time, in order, while earlier ones run and are published: a job
// made on demand (a file read as its levels are needed) is never asked for twice, and the
// first published results come before the last jobs are made.
TEST(OrderedRun, AsksForEachJobOnceInOrderWhileTheEarlierOnesRun)
{
    for (unsigned nWorkers : {1u, 3u})
    {
        constexpr size_t COUNT = 30;
        std::vector<size_t> asked;
        std::atomic<size_t> nPublished{0};
        size_t nPublishedWhenLastMade = COUNT;
        RunInOrder(
            nWorkers,
            [&](size_t i) {
                asked.push_back(i);
                if (i == COUNT - 1)
                    nPublishedWhenLastMade = nPublished;
                return i < COUNT;
            },
            [](size_t) { std::this_thread::sleep_for(1ms); }, [&](size_t) { ++nPublished; });
        std::vector<size_t> expected(COUNT + 1);
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(asked, expected) << nWorkers;
        EXPECT_GT(nPublishedWhenLastMade, 0u) << nWorkers;
        EXPECT_EQ(nPublished, COUNT);
    }
}

} // namespace

// The memory limit is shared by the levels solved at once, never by more workers than levels.
TEST(BatchWorkers, ShareTheMemoryLimitAmongTheLevelsSolvedAtOnce)
{
    constexpr uint64_t MB = 1 << 20;
    const struct
    {
        size_t m_nLevels;
        unsigned m_nWorkers;
        uint64_t m_nMaxBytes;
        unsigned m_nUsed;
        uint64_t m_nShare;
    } cases[] = {
        {10, 4, 8 * MB, 4, 2 * MB},
        {3, 4, 9 * MB, 3, 3 * MB},  // fewer levels than workers
        {1, 8, 8 * MB, 1, 8 * MB},  // one level keeps the whole limit
        {0, 8, 8 * MB, 1, 8 * MB},  // nothing to solve
        {10, 4, 0, 4, 0},           // no limit stays no limit
        {5, 1, 8 * MB, 1, 8 * MB},
    };
    for (const auto& c : cases)
    {
        const unsigned nUsed = WorkersFor(c.m_nLevels, c.m_nWorkers);
        EXPECT_EQ(nUsed, c.m_nUsed) << c.m_nLevels << " levels, " << c.m_nWorkers << " workers";
        EXPECT_EQ(MemoryShare(c.m_nMaxBytes, nUsed), c.m_nShare)
            << c.m_nLevels << " levels, " << c.m_nWorkers << " workers";
    }
}
