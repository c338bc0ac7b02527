// A setup load at a small and a large table, per placed element, beside the bare read of the
// same reply in the same run: with the descriptions indexed by id the load grows as the reply.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ServingFactory.h"
#include "model/Config.h"
#include "model/loading/LoadSetupAction.h"
#include "model/Model.h"
#include "service/json/JsonRecord.h"

namespace {

using cv::bench::ServingFactory;

// A setup of `count` placed elements over `count / 4` descriptions.
std::string SetupReply(int64_t count) {
    std::string body = R"({"SetupId": 77, "Manifest": [)";
    const int64_t kinds = std::max<int64_t>(1, count / 4);
    for (int64_t k = 0; k < kinds; ++k) {
        if (k) body += ',';
        body += R"({"ElementId": )" + std::to_string(1000 + k) + R"(, "PublicElementId": )" + std::to_string(k) +
                R"(, "ElementType": 1, "Representation": 10})";
    }
    body += R"(], "Elements": [)";
    for (int64_t i = 0; i < count; ++i) {
        if (i) body += ',';
        body += R"({"GameSetupElementId": )" + std::to_string(i + 1) + R"(, "ElementId": )" +
                std::to_string(1000 + (i * 7) % kinds) + R"(, "Properties": "{\"Position\":{\"X\":1.5}}"})";
    }
    body += "]}";
    return body;
}

void Prepare(int64_t count) { ServingFactory::Instance().Serve(SetupReply(count)); }

void BM_SetupLoad(benchmark::State& state) {
    Prepare(state.range(0));
    auto& model = cv::Model::Instance();
    for (auto _ : state) {
        model.ClearElements();
        model.SetContentId(77);
        std::make_shared<cv::Model::LoadSetupAction>(&model, 77)->Execute();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["placed"] = static_cast<double>(model.ElementCount());
    model.ClearElements();
}
BENCHMARK(BM_SetupLoad)->Arg(500)->Arg(32000)->Unit(benchmark::kMicrosecond);

// The baseline: reading the same reply into its record, nothing placed.
void BM_SetupReplyRead(benchmark::State& state) {
    Prepare(state.range(0));
    std::string_view body = ServingFactory::Instance().Text();
    for (auto _ : state)
        benchmark::DoNotOptimize(cv::Config::Instance().JsonConverter()->To<cv::Model::LoadSetupAction::ApiResponse>(body));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SetupReplyRead)->Arg(500)->Arg(32000)->Unit(benchmark::kMicrosecond);

}  // namespace
