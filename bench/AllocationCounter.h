#pragma once
// Counts the allocations of the benchmark program: AllocationCounter.cpp replaces the global
// operator new and delete, so a benchmark reads how many allocations one iteration made and
// how many heap bytes a structure holds.
#include <benchmark/benchmark.h>

#include <cstdint>

namespace cv::bench {

// Every operator new of the program since it started.
int64_t AllocationCount();
// While a ByteCounting lives, the heap bytes taken through operator new and not yet given
// back, as the allocator reserved them (its rounding included); blocks taken before it and
// freed under it make the figure smaller, so measure the difference of two readings of
// structures made under it.
int64_t LiveBytes();
class ByteCounting {
public:
    ByteCounting();
    ~ByteCounting();
    ByteCounting(const ByteCounting&) = delete;
    ByteCounting& operator=(const ByteCounting&) = delete;
};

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
