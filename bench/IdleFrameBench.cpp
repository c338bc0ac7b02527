// What an idle frame and an unheard event cost: allocations counted per iteration (they must
// be 0), time side by side with a bare baseline in the same run; and raising from several
// threads at once, per raise, against one thread.
#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "AllocationCounter.h"
#include "model/DummyTimer.h"
#include "model/EventManager.h"
#include "model/Model.h"
#include "platform/MainThreadQueue.h"

namespace {

class NamedEvent : public cv::EventOf<int> {
public:
    explicit NamedEvent(std::string_view name) : cv::EventOf<int>(1), _name(name) {}
    std::string_view Name() const override { return _name; }

private:
    std::string_view _name;
};

class Counting : public cv::EventProcessor {
public:
    bool Process(const std::shared_ptr<cv::Event>&) override {
        count.fetch_add(1, std::memory_order_relaxed);
        return true;
    }
    std::atomic<int64_t> count{0};
};

void Report(benchmark::State& state, const cv::bench::AllocationScope& scope) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(scope.Made()) / static_cast<double>(state.iterations()));
}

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
    Report(state, scope);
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

void BM_RaiseUnheard(benchmark::State& state) {
    auto& bus = cv::EventManager::Instance();
    bus.Clear();
    auto event = std::make_shared<NamedEvent>("Bench.Unheard");
    cv::bench::AllocationScope scope;
    for (auto _ : state) benchmark::DoNotOptimize(bus.Raise(event));
    Report(state, scope);
}
BENCHMARK(BM_RaiseUnheard);

// The baseline: a locked miss in a bare map of names.
void BM_RaiseUnheardBaseline(benchmark::State& state) {
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> map{{"Bench.Other", 1}};
    std::mutex lock;
    std::string_view name = "Bench.Unheard";
    for (auto _ : state) {
        std::lock_guard guard(lock);
        benchmark::DoNotOptimize(map.find(name) != map.end());
    }
}
BENCHMARK(BM_RaiseUnheardBaseline);

// One subscriber, raised from 1 and from 4 threads at once; compare the time per raise.
void BM_RaiseFromThreads(benchmark::State& state) {
    auto& bus = cv::EventManager::Instance();
    static std::shared_ptr<Counting> processor;
    if (state.thread_index() == 0) {
        bus.Clear();
        processor = std::make_shared<Counting>();
        bus.Subscribe(processor, "Bench.Threads");
    }
    auto event = std::make_shared<NamedEvent>("Bench.Threads");
    for (auto _ : state) benchmark::DoNotOptimize(bus.Raise(event));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaiseFromThreads)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace
