#include "OrderedRun.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

void RunInOrder(unsigned nWorkers, const std::function<bool(size_t)>& hasJob,
                const std::function<void(size_t)>& work, const std::function<void(size_t)>& publish)
{
    if (nWorkers <= 1)
    {
        for (size_t i = 0; hasJob(i); ++i)
        {
            work(i);
            publish(i);
        }
        return;
    }

    std::mutex mutex;
    std::condition_variable finished;
    std::deque<bool> done;   // one entry for each job taken
    bool bNoMore = false;
    std::vector<std::jthread> threads;
    for (unsigned t = 0; t < nWorkers; ++t)
        threads.emplace_back([&] {
            for (;;)
            {
                size_t job;
                {
                    std::lock_guard lock(mutex);
                    if (bNoMore || !hasJob(done.size()))
                    {
                        bNoMore = true;
                        finished.notify_one();
                        return;
                    }
                    job = done.size();
                    done.push_back(false);
                }
                work(job);
                {
                    std::lock_guard lock(mutex);
                    done[job] = true;
                }
                finished.notify_one();
            }
        });

    for (size_t i = 0;; ++i)
    {
        {
            std::unique_lock lock(mutex);
            finished.wait(lock, [&] { return i < done.size() ? done[i] : bNoMore; });
            if (i >= done.size())
                return;
        }
        publish(i);
    }
}
