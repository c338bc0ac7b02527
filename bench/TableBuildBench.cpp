// The table build: a generated table and party description (decks of 50 cards, bags of
// tokens, counters, dice) read and built into the model through the online table loader, at
// 500, 2,000, 8,000 and 32,000 elements, beside the bare parse of the same text by the JSON
// library in the same run. The build should stay within twice the bare parse and grow with
// the element count. BM_TableMemory reports the heap a built table holds per element.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <unordered_set>

#include "AllocationCounter.h"
#include "ServingFactory.h"
#include "TableDescription.h"
#include "commands/table/BaseTableAction.h"
#include "model/elements/Element.h"
#include "model/Model.h"
#include "service/records/BehaviourInfo.h"

namespace {

using cv::bench::LoadTable;
using cv::bench::Prepare;
using cv::bench::ServingFactory;

void BM_TableBuild(benchmark::State& state) {
    Prepare(state.range(0));
    for (auto _ : state) {
        // The build starts from an empty table: the previous one is torn down untimed.
        state.PauseTiming();
        cv::Model::Instance().ClearElements();
        cv::BaseTableAction::LastResponse.reset();
        state.ResumeTiming();
        LoadTable();
    }
    const auto elements = static_cast<int64_t>(cv::Model::Instance().ElementCount());
    state.SetItemsProcessed(state.iterations() * elements);
    state.counters["elements"] = static_cast<double>(elements);
    cv::bench::UnloadTable();
}
BENCHMARK(BM_TableBuild)->Arg(500)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

// The baseline: the same text parsed into a JSON tree, nothing read from it.
void BM_TableTextParse(benchmark::State& state) {
    Prepare(state.range(0));
    const std::string_view text = ServingFactory::Instance().Text();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_TableTextParse)->Arg(500)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

// The heap a built table of 2,000 elements holds, per element: "bytes/element" is all of it,
// "model bytes/element" leaves out the description the build keeps for a restart.
// "behaviour bytes" is what one behaviour record costs and "behaviour records" how many the
// built elements hold between them (those without one of their own share the default).
void BM_TableMemory(benchmark::State& state) {
    Prepare(state.range(0));
    auto& model = cv::Model::Instance();
    int64_t held = 0, kept = 0;
    for (auto _ : state) {
        model.ClearElements();
        cv::BaseTableAction::LastResponse.reset();
        cv::bench::ByteCounting counting;
        const int64_t before = cv::bench::LiveBytes();
        LoadTable();
        held = cv::bench::LiveBytes() - before;
        cv::BaseTableAction::LastResponse.reset();
        kept = held - (cv::bench::LiveBytes() - before);
    }
    int64_t behaviour = 0;
    {
        cv::bench::ByteCounting counting;
        const int64_t before = cv::bench::LiveBytes();
        auto made = std::make_shared<cv::BehaviourInfo>();
        behaviour = cv::bench::LiveBytes() - before;
    }
    std::unordered_set<const cv::BehaviourInfo*> records;
    model.ForEachElement([&](const std::shared_ptr<cv::Element>& e) { records.insert(&e->ConstBehaviour()); });
    const auto elements = static_cast<double>(model.ElementCount());
    state.counters["behaviour bytes"] = static_cast<double>(behaviour);
    state.counters["behaviour records"] = static_cast<double>(records.size());
    state.counters["elements"] = elements;
    state.counters["bytes/element"] = static_cast<double>(held) / elements;
    state.counters["model bytes/element"] = static_cast<double>(held - kept) / elements;
    cv::bench::UnloadTable();
}
BENCHMARK(BM_TableMemory)->Arg(2000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
