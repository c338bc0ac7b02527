// What clearing a table's behaviours costs as the table grows. n objects of five behaviours
// each: BM_ClearBehaviours destroys the behaviours between frames and runs the next frame,
// which closes up the frame loop's list; BM_ClearElementObjects destroys the whole objects,
// newest first, so the scene graph's own lists take their part. Leaving is constant time per
// behaviour, so 2,000 objects should cost about four times 500 (a scan of the frame loop's
// list for each leaving behaviour would make it sixteen).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/runtime/Behaviour.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

class Idle : public cv::Behaviour {};

std::vector<std::shared_ptr<cv::GameObject>> MakeObjects(size_t count) {
    std::vector<std::shared_ptr<cv::GameObject>> objects;
    for (size_t i = 0; i < count; ++i) {
        auto object = cv::GameObject::Create("element");
        for (int b = 0; b < 5; ++b) object->AddComponent<Idle>();
        objects.push_back(std::move(object));
    }
    return objects;
}

void BM_ClearBehaviours(benchmark::State& state) {
    auto& scene = cv::Scene::Current();
    for (auto _ : state) {
        state.PauseTiming();
        auto objects = MakeObjects(static_cast<size_t>(state.range(0)));
        std::vector<std::shared_ptr<Idle>> behaviours;
        for (auto& object : objects)
            for (auto& behaviour : object->GetComponents<Idle>()) behaviours.push_back(behaviour);
        state.ResumeTiming();
        for (auto& behaviour : behaviours) scene.DestroyImmediate(behaviour.get());
        cv::Runtime::Instance().Advance(0.016f);
        state.PauseTiming();
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) scene.DestroyImmediate(it->get());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClearBehaviours)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_ClearElementObjects(benchmark::State& state) {
    auto& scene = cv::Scene::Current();
    for (auto _ : state) {
        state.PauseTiming();
        auto objects = MakeObjects(static_cast<size_t>(state.range(0)));
        state.ResumeTiming();
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) scene.DestroyImmediate(it->get());
        cv::Runtime::Instance().Advance(0.016f);
    }
}
BENCHMARK(BM_ClearElementObjects)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
