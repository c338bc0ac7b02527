/*
 * Times writing and reading the text of one element state, and finding an element by id among 2000
 * cards. The two text benchmarks share a sample state and first install the JSON converter in the
 * global Config. The look-up fills the global model on its first run and leaves the cards there.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "model/elements/Card.h"
#include "model/Config.h"
#include "model/states/ElementStateInfo.h"
#include "model/states/ElementStateText.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "service/json/JsonConverterService.h"
#include "service/records/ManifestInfo.h"

namespace {

void InstallConverter() {
    // A local static's initialiser runs once, so repeated calls from both text benchmarks install
    // a single converter.
    static bool installed = [] {
        cv::Config::Instance().SetJsonConverter(std::make_shared<cv::JsonConverterService>());
        return true;
    }();
    (void)installed;
}

cv::ElementStateInfo SampleState() {
    cv::ElementStateInfo state;
    state.SetBottomFace(1);
    state.SetPosition({12.34567f, 0.05f, -3.2101f});
    state.SetRotation({0, 89.9996f, 0});
    state.SetScale({1, 1, 1});
    state.SetDeckId(4711);
    return state;
}

// The text of every element is written when a table is saved and read when one is loaded.
void BM_WriteElementState(benchmark::State& state) {
    InstallConverter();
    auto sample = SampleState();
    for (auto _ : state) benchmark::DoNotOptimize(cv::ElementStateText::Write(sample));
}
BENCHMARK(BM_WriteElementState);

void BM_ReadElementState(benchmark::State& state) {
    InstallConverter();
    // Written once before the loop, so that only the reading is timed.
    auto text = cv::ElementStateText::Write(SampleState());
    for (auto _ : state) benchmark::DoNotOptimize(cv::ElementStateText::Read(text));
}
BENCHMARK(BM_ReadElementState);

// Every received room message looks its elements up by id.
void BM_ElementByIdOnATable(benchmark::State& state) {
    auto& model = cv::Model::Instance();
    // The library may call this function several times to settle the iteration count; the flag
    // keeps ids 1 to 2000 from being added again.
    static bool filled = false;
    if (!filled) {
        for (int i = 1; i <= 2000; ++i) {
            auto card = std::make_shared<cv::Card>();
            auto manifest = std::make_shared<cv::ManifestInfo>();
            manifest->ElementType = cv::GameElementType::Cards;
            card->SetManifest(manifest);
            card->SetId(i);
            model.AddElementInternal(card, nullptr);
        }
        filled = true;
    }
    int32_t id = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cv::ModelExtensions::ElementById(&model, id));
        // Steps through the ids in a ring: 1999 gives 2000, and 2000 gives 2000 % 2000 + 1 = 1, so
        // id stays within the range filled.
        id = id % 2000 + 1;
    }
}
BENCHMARK(BM_ElementByIdOnATable);

}  // namespace
