#pragma once
// Counts the allocations of the benchmark program: AllocationCounter.cpp replaces the global
// operator new, so a benchmark reads how many allocations one iteration made.
#include <benchmark/benchmark.h>

#include <cstdint>

namespace cv::bench {

// Every operator new of the program since it started.
int64_t AllocationCount();

// Allocations made since construction.
class AllocationScope {
public:
    AllocationScope() : _start(AllocationCount()) {}
    int64_t Made() const { return AllocationCount() - _start; }

private:
    int64_t _start;
};

// Reports the allocations per iteration as the counter "allocs/iter".
inline void ReportAllocations(benchmark::State& state, const AllocationScope& scope) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(scope.Made()) / static_cast<double>(state.iterations()));
}

}  // namespace cv::bench
