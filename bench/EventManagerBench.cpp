// The event bus: raising with subscribers, queueing and draining, raising an event nobody
// subscribed to (allocations counted: they must be 0), raising from several threads, and the
// move announcements of a dragged selection, frame by frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>

#include "AllocationCounter.h"
#include "model/elements/Card.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"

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
        count.fetch_add(1, std::memory_order_relaxed);
        return true;
    }
    std::atomic<int64_t> count{0};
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

void BM_RaiseUnheard(benchmark::State& state) {
    auto& bus = cv::EventManager::Instance();
    bus.Clear();
    auto event = std::make_shared<BenchEvent>("Bench.Unheard");
    cv::bench::AllocationScope scope;
    for (auto _ : state) benchmark::DoNotOptimize(bus.Raise(event));
    cv::bench::ReportAllocations(state, scope);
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
    static std::shared_ptr<CountingProcessor> processor;
    if (state.thread_index() == 0) {
        bus.Clear();
        processor = std::make_shared<CountingProcessor>();
        bus.Subscribe(processor, "Bench.Threads");
    }
    auto event = std::make_shared<BenchEvent>("Bench.Threads");
    for (auto _ : state) benchmark::DoNotOptimize(bus.Raise(event));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaiseFromThreads)->Threads(1)->Threads(4)->UseRealTime();


// A drag of 50 elements: each frame every dragged element announces its move, as the move
// command does, to two subscribers (the element's scene object and the selection frame).
// "allocs/iter" are the allocations of one frame.
constexpr int DraggedElements = 50;

std::vector<std::shared_ptr<cv::Element>> DraggedCards() {
    std::vector<std::shared_ptr<cv::Element>> cards;
    for (int i = 0; i < DraggedElements; ++i) {
        auto card = std::make_shared<cv::Card>();
        card->SetId(i + 1);
        cards.push_back(card);
    }
    return cards;
}

void BM_DragFrame50(benchmark::State& state) {
    auto& bus = cv::EventManager::Instance();
    bus.Clear();
    auto scene = std::make_shared<CountingProcessor>();
    auto selection = std::make_shared<CountingProcessor>();
    bus.Subscribe(scene, cv::Model::Events::ElementMoved);
    bus.Subscribe(selection, cv::Model::Events::ElementMoved);
    const auto cards = DraggedCards();
    const auto player = cv::Model::Instance().CurrentPlayer();
    cv::bench::AllocationScope scope;
    for (auto _ : state)
        for (const auto& card : cards) bus.Raise(std::make_shared<cv::Model::Events::ElementMovedEvent>(card, player));
    cv::bench::ReportAllocations(state, scope);
    state.SetItemsProcessed(state.iterations() * DraggedElements);
    bus.Clear();
}
BENCHMARK(BM_DragFrame50);

// The baseline: the same two subscribers called directly with one event made beforehand.
void BM_DragFrame50Baseline(benchmark::State& state) {
    auto scene = std::make_shared<CountingProcessor>();
    auto selection = std::make_shared<CountingProcessor>();
    const auto cards = DraggedCards();
    std::shared_ptr<cv::Event> event =
        std::make_shared<cv::Model::Events::ElementMovedEvent>(cards.front(), cv::Model::Instance().CurrentPlayer());
    for (auto _ : state)
        for (size_t i = 0; i < cards.size(); ++i) {
            benchmark::DoNotOptimize(scene->Process(event));
            benchmark::DoNotOptimize(selection->Process(event));
        }
    state.SetItemsProcessed(state.iterations() * DraggedElements);
}
BENCHMARK(BM_DragFrame50Baseline);

}  // namespace
