// What clearing a table's behaviours costs as the table grows: n objects of five behaviours
// each are destroyed at once between frames, and the next frame closes up the frame loop's
// list. Leaving is constant time per behaviour, so 2,000 objects cost about four times 500
// (a scan of the list per leaving behaviour would make it sixteen).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/runtime/Behaviour.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

class Idle : public cv::Behaviour {};

void BM_ClearBehaviours(benchmark::State& state) {
    auto& runtime = cv::Runtime::Instance();
    auto& scene = cv::Scene::Current();
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<std::shared_ptr<cv::GameObject>> objects;
    for (auto _ : state) {
        state.PauseTiming();
        objects.clear();
        for (size_t i = 0; i < count; ++i) {
            auto object = cv::GameObject::Create("element");
            for (int b = 0; b < 5; ++b) object->AddComponent<Idle>();
            objects.push_back(std::move(object));
        }
        state.ResumeTiming();
        // Destroyed in the order they were made, as a registry's clear walks its elements.
        for (auto& object : objects) scene.DestroyImmediate(object.get());
        runtime.Advance(0.016f);
    }
}
BENCHMARK(BM_ClearBehaviours)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
