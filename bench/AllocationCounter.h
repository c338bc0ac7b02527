#pragma once
// Counts the allocations of the benchmark program: AllocationCounter.cpp replaces the global
// operator new and delete, so a benchmark reads how many allocations one iteration made and
// how many heap bytes a structure holds.
#include <benchmark/benchmark.h>

#include <cstdint>

namespace cv::bench {

// Every operator new of the program since it started.
int64_t AllocationCount();
// The heap bytes held through operator new right now, as the allocator reserved them (its
// rounding included).
int64_t LiveBytes();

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
