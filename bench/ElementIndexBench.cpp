// Look-ups of elements by id at a small and a large table, side by side with a bare hash map
// look-up in the same run: the index must cost about the same at 500 and at 32,000 elements.
#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "commands/container/DeckActionBase.h"
#include "model/elements/Card.h"
#include "model/containers/Deck.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/players/Seat.h"
#include "service/records/ManifestInfo.h"

namespace {

using cv::Model;

// A model holding `count` cards numbered 1..count (the first 52 in a deck numbered count + 1
// when `withDeck`).
std::shared_ptr<cv::Deck> Fill(int64_t count, bool withDeck = false) {
    auto& model = Model::Instance();
    model.ClearElements();
    auto manifest = std::make_shared<cv::ManifestInfo>();
    manifest->ElementType = cv::GameElementType::Cards;
    for (int32_t id = 1; id <= count; ++id) {
        auto card = std::make_shared<cv::Card>();
        card->SetManifest(manifest);
        card->SetId(id);
        model.AddElementInternal(card, nullptr);
    }
    if (!withDeck) return nullptr;
    auto deck = std::make_shared<cv::Deck>();
    deck->SetId(static_cast<int32_t>(count + 1));
    std::vector<int32_t> members(52);
    // Spread over the table, as a deck gathered late in a long game.
    for (int32_t i = 0; i < 52; ++i) members[static_cast<size_t>(i)] = 1 + static_cast<int32_t>(i * (count / 52));
    deck->DeckState()->SetElements(members);
    model.AddElementInternal(deck, nullptr);
    return deck;
}

// Ids to look up, spread over the whole table.
std::vector<int32_t> Probes(int64_t count) {
    std::vector<int32_t> ids(1024);
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = 1 + static_cast<int32_t>((i * 7919) % static_cast<size_t>(count));
    return ids;
}

void BM_ElementById(benchmark::State& state) {
    Fill(state.range(0));
    auto probes = Probes(state.range(0));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(cv::ModelExtensions::ElementById(&Model::Instance(), probes[i++ & 1023]));
    Model::Instance().ClearElements();
}
BENCHMARK(BM_ElementById)->Arg(500)->Arg(32000);

// The baseline: a bare hash map from id to element.
void BM_BareMapLookup(benchmark::State& state) {
    std::unordered_map<int32_t, std::shared_ptr<cv::Element>> map;
    for (int32_t id = 1; id <= state.range(0); ++id) map.emplace(id, std::make_shared<cv::Card>());
    auto probes = Probes(state.range(0));
    size_t i = 0;
    for (auto _ : state) {
        auto it = map.find(probes[i++ & 1023]);
        std::shared_ptr<cv::Element> found = it == map.end() ? nullptr : it->second;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_BareMapLookup)->Arg(500)->Arg(32000);

void BM_ElementsById52(benchmark::State& state) {
    Fill(state.range(0));
    auto probes = Probes(state.range(0));
    std::vector<int32_t> ids(probes.begin(), probes.begin() + 52);
    for (auto _ : state) benchmark::DoNotOptimize(cv::ModelExtensions::ElementsById(&Model::Instance(), ids));
    Model::Instance().ClearElements();
}
BENCHMARK(BM_ElementsById52)->Arg(500)->Arg(32000);

// The members of a 52-card deck, as every deck command gathers them first.
void BM_DeckCommandMembers52(benchmark::State& state) {
    auto deck = Fill(state.range(0), true);
    for (auto _ : state) {
        cv::DeckActionBase action(deck);
        benchmark::DoNotOptimize(&action);
    }
    Model::Instance().ClearElements();
}
BENCHMARK(BM_DeckCommandMembers52)->Arg(500)->Arg(32000);

// Five cards into a hand by id and out again.
void BM_HandByIds5(benchmark::State& state) {
    Fill(state.range(0));
    auto& model = Model::Instance();
    auto seat = model.AddSeat(1, cv::SeatColor::Blue, nullptr, nullptr, 0, std::nullopt);
    auto probes = Probes(state.range(0));
    std::vector<int32_t> ids(probes.begin(), probes.begin() + 5);
    for (auto _ : state) {
        seat->AddElementsInternal(ids);
        seat->RemoveElementsInternal(ids);
    }
    model.RemoveSeat(seat);
    model.ClearElements();
}
BENCHMARK(BM_HandByIds5)->Arg(500)->Arg(32000);

// The next temporary id on a table just reloaded: every element holds an issued temporary id.
void BM_NextTemporaryId(benchmark::State& state) {
    auto& model = Model::Instance();
    model.ClearElements();
    auto manifest = std::make_shared<cv::ManifestInfo>();
    manifest->ElementType = cv::GameElementType::Cards;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto card = std::make_shared<cv::Card>();
        card->SetManifest(manifest);
        card->SetTemporarlyId(model.GenerateTemporarlyElementId());
        model.AddElementInternal(card, nullptr);
    }
    for (auto _ : state) benchmark::DoNotOptimize(model.GenerateTemporarlyElementId());
    model.ClearElements();
}
BENCHMARK(BM_NextTemporaryId)->Arg(500)->Arg(32000);

}  // namespace
