// What one dispatch of a typed signal to three listeners costs: the per-frame drag, hover and
// update signals run it every frame, so it must allocate nothing (allocs/iter 0). The
// baseline calls the same three listeners straight from a vector of functions.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "AllocationCounter.h"
#include "engine/scene/EngineMath.h"
#include "platform/compose/Signal.h"

namespace {

void BM_SignalDispatch(benchmark::State& state) {
    cv::Signal<cv::Vec2> signal;
    float sum = 0;
    for (int i = 0; i < 3; ++i) signal.AddListener([&sum](const cv::Vec2& delta) { sum += delta.x; });
    cv::bench::AllocationScope scope;
    for (auto _ : state) {
        signal.Dispatch(cv::Vec2(1, 0));
        benchmark::DoNotOptimize(sum);
    }
    cv::bench::ReportAllocations(state, scope);
}
BENCHMARK(BM_SignalDispatch);

void BM_SignalDispatchBaseline(benchmark::State& state) {
    std::vector<std::function<void(const cv::Vec2&)>> listeners;
    float sum = 0;
    for (int i = 0; i < 3; ++i) listeners.emplace_back([&sum](const cv::Vec2& delta) { sum += delta.x; });
    cv::bench::AllocationScope scope;
    for (auto _ : state) {
        const cv::Vec2 delta(1, 0);
        for (const auto& listener : listeners) listener(delta);
        benchmark::DoNotOptimize(sum);
    }
    cv::bench::ReportAllocations(state, scope);
}
BENCHMARK(BM_SignalDispatchBaseline);

}  // namespace
