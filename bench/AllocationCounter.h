#pragma once
// Counts the allocations of the benchmark program: AllocationCounter.cpp replaces the global
// operator new, so a benchmark reads how many allocations one iteration made.
#include <atomic>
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

}  // namespace cv::bench
