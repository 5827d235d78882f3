#pragma once
// The wall-clock seconds one run of a piece of work takes, as the benchmarks report them.

#include <chrono>

template <class Run>
double Seconds(Run run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
