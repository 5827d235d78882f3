#pragma once
// Runs numbered jobs on several threads and hands their results over in number order, so that
// a parallel run prints exactly what a serial one prints.

#include <cstddef>
#include <functional>

// Calls work(i) for every i below count, on up to nWorkers threads at once, taking the jobs in
// number order; calls publish(i) on the calling thread for i = 0, 1, ... as soon as work(i) has
// returned. With one worker, or one job, everything runs on the calling thread in turn.
void RunInOrder(size_t count, unsigned nWorkers, const std::function<void(size_t)>& work,
                const std::function<void(size_t)>& publish);
