/*
 * Workers draw job numbers from a shared counter while the calling thread waits for each job in
 * turn and publishes it.
 */
#include "OrderedRun.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

void RunInOrder(size_t count, unsigned nWorkers, const std::function<void(size_t)>& work,
                const std::function<void(size_t)>& publish)
{
    const size_t nThreads = std::min<size_t>(std::max(nWorkers, 1u), count);
    if (nThreads <= 1)
    {
        for (size_t i = 0; i < count; ++i)
        {
            work(i);
            publish(i);
        }
        return;
    }

    std::mutex mutex;
    std::condition_variable finished;
    // Guarded by the mutex, which also makes what work(i) wrote visible to publish(i).
    std::vector<bool> done(count, false);
    size_t next = 0;
    // Declared last, so the threads are joined before the mutex and the flags they use are
    // destroyed.
    std::vector<std::jthread> threads;
    for (size_t t = 0; t < nThreads; ++t)
        threads.emplace_back([&] {
            for (;;)
            {
                size_t job;
                {
                    std::lock_guard lock(mutex);
                    if (next == count)
                        return;
                    job = next++;
                }
                work(job);
                {
                    std::lock_guard lock(mutex);
                    done[job] = true;
                }
                finished.notify_one();
            }
        });

    for (size_t i = 0; i < count; ++i)
    {
        {
            std::unique_lock lock(mutex);
            // If job 3 finishes while job 1 is awaited, the wait goes on; done[3] is found set
            // later.
            finished.wait(lock, [&] { return done[i]; });
        }
        publish(i);
    }
}
