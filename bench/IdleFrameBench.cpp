// What an idle frame costs: allocations counted per frame (they must be 0), time side by side
// with a bare baseline in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>

#include "AllocationCounter.h"
#include "base/DummyTimer.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "platform/MainThreadQueue.h"

namespace {

// Model step, event drain, main-thread queue and timers, with nothing to do and one timer
// that is not due.
void BM_IdleFrame(benchmark::State& state) {
    auto& model = cv::Model::Instance();
    auto& bus = cv::EventManager::Instance();
    auto timer = cv::DummyTimer::CreateAndStart([] {}, 1e9f, false);
    model.Update();  // the first step may set things up
    cv::bench::AllocationScope scope;
    for (auto _ : state) {
        model.Update();
        bus.ProcessQueue();
        cv::MainThreadQueue::RunPending();
        cv::DummyTimer::UpdateAll(0.016f);
    }
    cv::bench::ReportAllocations(state, scope);
    timer->Dispose();
}
BENCHMARK(BM_IdleFrame);

// The baseline: four bare lock and unlock pairs.
void BM_IdleFrameBaseline(benchmark::State& state) {
    std::mutex locks[4];
    for (auto _ : state)
        for (auto& lock : locks) {
            lock.lock();
            lock.unlock();
        }
}
BENCHMARK(BM_IdleFrameBaseline);

}  // namespace
