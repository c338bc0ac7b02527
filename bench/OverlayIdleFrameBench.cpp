// What the overlay's input widgets cost on an idle frame: 40 panels on the pixel-perfect root,
// each with a key listener holding the two help keys and a tooltip trigger, the mouse at rest
// on one of them after its tooltip showed. The baseline runs the same frames over the same
// panels without listeners or triggers. Allocations per frame must be 0 for both.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/Widget.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "ui/framework/BasePanelView.h"
#include "ui/framework/OverlayScene.h"

namespace {

constexpr int Panels = 40;
constexpr float Frame = 1.0f / 60;

void RunIdleFrames(benchmark::State& state, bool withWidgets) {
    cv::Screen::SetSize(1920, 1080);
    auto input = std::make_unique<cv::ScriptedInput>();
    auto overlay = cv::OverlayScene::Build();
    cv::Callback help = [] {};
    for (int i = 0; i < Panels; ++i) {
        auto panel = cv::GameObject::Create("panel", overlay.PixelPerfectDialogs.get())->AddComponent<cv::Widget>();
        panel->SetSize(40, 40);
        panel->SetHitTarget(true);
        panel->GetTransform().SetLocalPosition(cv::Vec3(-800 + 40.0f * i, 0, 0));
        if (!withWidgets) continue;
        cv::BasePanelView::SubscribeHelp(*panel->GetGameObject(), help);
        cv::BasePanelView::SubscribeTooltip(*panel->GetGameObject(), help, help);
    }
    // At rest on the first panel, its tooltip shown: what an idle frame under a resting
    // mouse looks like.
    input->MoveMouse({160, 540});
    for (int i = 0; i < 90; ++i) cv::Runtime::Instance().Advance(Frame);
    // The scripted back end queues its batches and would count; the input keeps the mouse
    // where it rests.
    input.reset();
    cv::bench::AllocationScope scope;
    for (auto _ : state) cv::Runtime::Instance().Advance(Frame);
    cv::bench::ReportAllocations(state, scope);
    auto roots = cv::Scene::Current().Roots();
    for (const auto& root : roots) cv::Scene::Current().DestroyImmediate(root.get());
    cv::PointerEventSystem::Instance().Reset();
}

void BM_OverlayIdleFrame(benchmark::State& state) { RunIdleFrames(state, true); }
BENCHMARK(BM_OverlayIdleFrame);

void BM_OverlayIdleFrameBaseline(benchmark::State& state) { RunIdleFrames(state, false); }
BENCHMARK(BM_OverlayIdleFrameBaseline);

}  // namespace
