// Reading one JSON object of many keys, from 10 to 40,000, as a record of the client and as a
// request body of webd, beside the bare check of the same text by the JSON library (it
// parses every token and keeps nothing) in the same run. The keys are unknown to the reader
// but the record's own ones come last, so that every key is matched. Each reader should cost
// the same per key at any count: the ratio to the baseline stays flat.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "../tools/webd/WebApi.h"
#include "service/json/JsonConverterService.h"
#include "service/json/JsonRecord.h"
#include "service/records/Vector3.h"

namespace {

// An object of `count` keys: count - 3 unknown ones, then the three of `last`.
std::string ObjectOfKeys(int64_t count, const char* const (&last)[3]) {
    std::string text = "{";
    for (int64_t i = 0; i + 3 < count; ++i) text += "\"key" + std::to_string(i) + "\":" + std::to_string(i % 100) + ",";
    for (int i = 0; i < 3; ++i) text += std::string(i ? "," : "") + "\"" + last[i] + "\":" + std::to_string(i + 1);
    return text + "}";
}

constexpr const char* VectorKeys[3] = {"x", "y", "z"};
// The session ping reads two fields; the third key is one more it does not know.
constexpr const char* PingKeys[3] = {"Mode", "ContentId", "Extra"};

void Keys(benchmark::internal::Benchmark* b) {
    for (int64_t n : {10, 100, 1000, 10000, 40000}) b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

void BM_ObjectKeysRecordRead(benchmark::State& state) {
    cv::JsonConverterService converter;
    const std::string text = ObjectOfKeys(state.range(0), VectorKeys);
    if (converter.To<cv::Vector3>(text)->Z != 3) throw std::logic_error("the record's own keys were not read");
    for (auto _ : state) benchmark::DoNotOptimize(converter.To<cv::Vector3>(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ObjectKeysRecordRead)->Apply(Keys);

// The baseline of each reader, on its own text.
void BM_ObjectKeysAccept(benchmark::State& state, const char* const (&last)[3]) {
    const std::string text = ObjectOfKeys(state.range(0), last);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::accept(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_ObjectKeysAccept, record, VectorKeys)->Apply(Keys);
BENCHMARK_CAPTURE(BM_ObjectKeysAccept, webd, PingKeys)->Apply(Keys);

cv::webd::Call Ping(std::string body) {
    cv::webd::Call call;
    call.Method = "POST";
    cv::webd::WebApi::SplitPath("/api/users/current/session/ping", call.Segments);
    call.Body = std::move(body);
    return call;
}

void BM_ObjectKeysWebdBody(benchmark::State& state) {
    cv::webd::DataFolder data;
    std::string reason;
    if (!data.Open(CV_DEMO_DIR, reason)) throw std::runtime_error(reason);
    cv::webd::WebApi api(std::move(data));
    const cv::webd::Call call = Ping(ObjectOfKeys(state.range(0), PingKeys));
    if (api.Handle(call).Status != 200) throw std::logic_error("the ping was refused");
    for (auto _ : state) benchmark::DoNotOptimize(api.Handle(call));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ObjectKeysWebdBody)->Apply(Keys);

}  // namespace
