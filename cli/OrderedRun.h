#pragma once
// Runs numbered jobs on several threads and hands their results over in number order, so that
// a parallel run prints exactly what a serial one prints.

#include <cstddef>
#include <functional>

// Calls work(i) for i = 0, 1, ... as long as hasJob(i) says there is a job i, on up to nWorkers
// threads at once, taking the jobs in number order; calls publish(i) on the calling thread for
// i = 0, 1, ... as soon as work(i) has returned. hasJob is asked once for each i and for the
// first i that has none, one call at a time, so that it may make the job as it is asked for.
// With one worker everything runs on the calling thread in turn.
void RunInOrder(unsigned nWorkers, const std::function<bool(size_t)>& hasJob,
                const std::function<void(size_t)>& work, const std::function<void(size_t)>& publish);
