/*
 * Times the JSON converter on two sample records, an atlas with sprites and a flat outline of
 * vertices and UVs. Samples, texts and trees are made before the timed loops, so only the
 * conversion or the dump is measured. The dump benchmarks parse the converter's own output, which
 * keeps both sides of a pair on the same data. Reading is timed for the atlas alone.
 */
#include <benchmark/benchmark.h>

#include "service/records/ElementDescriptionRecords.h"
#include "service/json/JsonConverterService.h"
#include "service/json/JsonRecord.h"

// Each record is written by the converter and, as the baseline, its own bytes are dumped by
// the JSON library from a tree held ready: the ratio of the two is the cost of writing.

namespace {

cv::AtlasInfo SampleAtlas() {
    cv::AtlasInfo atlas;
    atlas.Height = 2048;
    atlas.Width = 1024;
    atlas.Resource = std::make_shared<cv::ResourceInfo>();
    atlas.Resource->Id = "9f2c1d3e-card-front";
    atlas.Resource->Name = "front";
    atlas.Resource->Type = cv::ResourceType::Separated;
    atlas.Resource->Content = cv::ContentType::Texture;
    atlas.Resource->Uri = "https://content.example.test/games/4711/atlas-01.png";
    // The first two numbers differ per sprite, from 0, 0 up to 960, 480 for the sixteenth.
    for (int i = 0; i < 16; ++i) atlas.Sprites.push_back({i * 64, i * 32, 256, 180});
    return atlas;
}

void BM_WriteAtlasInfo(benchmark::State& state) {
    cv::JsonConverterService converter;
    auto atlas = SampleAtlas();
    for (auto _ : state) benchmark::DoNotOptimize(converter.From(atlas));
}
BENCHMARK(BM_WriteAtlasInfo);

void BM_DumpAtlasInfoTree(benchmark::State& state) {
    cv::JsonConverterService converter;
    auto tree = cv::JsonValue::parse(converter.From(SampleAtlas()));
    for (auto _ : state) benchmark::DoNotOptimize(tree.dump());
}
BENCHMARK(BM_DumpAtlasInfoTree);

void BM_ReadAtlasInfo(benchmark::State& state) {
    cv::JsonConverterService converter;
    std::string text = converter.From(SampleAtlas());
    // The result is a temporary, so each pass also pays for freeing the record it has just read.
    for (auto _ : state) benchmark::DoNotOptimize(converter.To<cv::AtlasInfo>(text));
}
BENCHMARK(BM_ReadAtlasInfo);

cv::FlatReconstructionInfo SampleFlat() {
    cv::FlatReconstructionInfo flat;
    // The step 0.015625 is 1/64, exact in a float, so both lists hold equal numbers: i = 16 gives
    // 0.25 and 0.75 in each.
    for (int i = 0; i < 64; ++i) {
        flat.FrontVertices.push_back({i * 0.015625f, 1.0f - i * 0.015625f});
        flat.FrontUVs.push_back({i / 64.0f, 1.0f - i / 64.0f});
    }
    flat.TotalElements = 64;
    flat.WhiteShare = 0.125f;
    return flat;
}

void BM_WriteFlatReconstruction(benchmark::State& state) {
    cv::JsonConverterService converter;
    auto flat = SampleFlat();
    for (auto _ : state) benchmark::DoNotOptimize(converter.From(flat));
}
BENCHMARK(BM_WriteFlatReconstruction);

void BM_DumpFlatReconstructionTree(benchmark::State& state) {
    cv::JsonConverterService converter;
    auto tree = cv::JsonValue::parse(converter.From(SampleFlat()));
    for (auto _ : state) benchmark::DoNotOptimize(tree.dump());
}
BENCHMARK(BM_DumpFlatReconstructionTree);

}  // namespace
