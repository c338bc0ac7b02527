#pragma once
// What a piece of work costs against a bare baseline of the same size, measured in the same
// run: the shortest of a few runs of each, in the thread's own CPU time (real time for work
// another process does), so that a busy machine slows both alike and a bound holds in the
// sanitizer build as in any other. A bound
// on the ratio tells linear work from quadratic work without any figure of wall time.
#include <time.h>

#include <algorithm>
#include <limits>

namespace cv::test {

inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Real time, for work that another process does (a server the test calls).
inline double WallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The shortest time of `runs` runs of `work` on `clock`.
template <class Work>
double ShortestSeconds(Work&& work, int runs = 3, double (*clock)() = ThreadSeconds) {
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < runs; ++i) {
        const double start = clock();
        work();
        best = std::min(best, clock() - start);
    }
    return best;
}

// How many times the baseline's time the work takes (the baseline's time is taken as at least
// a microsecond, so that a baseline too quick to measure makes no infinite ratio).
template <class Work, class Baseline>
double CostRatio(Work&& work, Baseline&& baseline, int runs = 3, double (*clock)() = ThreadSeconds) {
    const double base = std::max(ShortestSeconds(baseline, runs, clock), 1e-6);
    return ShortestSeconds(work, runs, clock) / base;
}

}  // namespace cv::test
