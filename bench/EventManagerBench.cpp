#include <benchmark/benchmark.h>

#include "model/EventManager.h"

namespace {

class BenchEvent : public cv::EventOf<int> {
public:
    explicit BenchEvent(std::string_view name) : cv::EventOf<int>(1), _name(name) {}
    std::string_view Name() const override { return _name; }

private:
    std::string_view _name;
};

class CountingProcessor : public cv::EventProcessor {
public:
    bool Process(const std::shared_ptr<cv::Event>&) override {
        ++count;
        return true;
    }
    int64_t count = 0;
};

void BM_Raise(benchmark::State& state) {
    auto& bus = cv::EventManager::Instance();
    bus.Clear();
    std::vector<std::shared_ptr<CountingProcessor>> processors;
    for (int i = 0; i < state.range(0); ++i) {
        processors.push_back(std::make_shared<CountingProcessor>());
        bus.Subscribe(processors.back(), "Bench.Raised");
    }
    auto event = std::make_shared<BenchEvent>("Bench.Raised");
    for (auto _ : state) benchmark::DoNotOptimize(bus.Raise(event));
    state.SetItemsProcessed(state.iterations());
    bus.Clear();
}
BENCHMARK(BM_Raise)->Arg(1)->Arg(10);

void BM_QueueAndProcess10k(benchmark::State& state) {
    auto& bus = cv::EventManager::Instance();
    bus.Clear();
    auto processor = std::make_shared<CountingProcessor>();
    bus.Subscribe(processor, "Bench.Queued");
    std::vector<std::shared_ptr<cv::Event>> events;
    for (int i = 0; i < 10000; ++i) events.push_back(std::make_shared<BenchEvent>("Bench.Queued"));
    for (auto _ : state) {
        for (const auto& e : events) bus.Queue(e);
        bus.ProcessQueue();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    bus.Clear();
}
BENCHMARK(BM_QueueAndProcess10k);

}  // namespace
