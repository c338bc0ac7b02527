// One frame of a drag of 50 elements through the local element handling: the pointer's move
// (each element follows it and writes its pose into the model), the per-frame interpolation
// and the move report of the physics step (forced every frame, so each iteration carries the
// model's move command). The baseline does the same element calls and the same model command
// by hand over ready lists, so the allocation figures tell what the handling adds on its own
// (its sets live in buffers kept between frames), and the time ratio what its collection of
// the moving elements costs; a third run counts the model's move command alone. The model's
// queued move events are drained outside the counts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "CardManifest.h"
#include "base/EmptyLogger.h"
#include "base/Log.h"
#include "core/input/InputManager.h"
#include "core/input/InputReciever.h"
#include "core/resources/ResourceManager.h"
#include "engine/content/Texture2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/elements/Card.h"
#include "model/events/EventManager.h"
#include "scene/controllers/ElementController.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"
#include "scene/mesh/ElementMeshFactory.h"
#include "scene/mesh/MaterialTemplates.h"
#include "scene/view/SceneView.h"
#include "service/records/ManifestInfo.h"
#include "support/FakeGameScene.h"

namespace {

using namespace cv;

constexpr int32_t Dragged = 50;

// The local player 1 at a setup table of 50 cards, all taken by a move drag; the scene view
// and the input manager on objects of their own.
struct DragTable : test::FakeGameScene {
    DragTable() {
        Log::Install(EmptyLogger::Instance());
        MaterialTemplates::RegisterClientTemplates();
        storage->Add("cards", std::make_shared<Texture2D>(1024, 512), true);
        Factory = &factory;
        Resources = resources.get();
        Model& model = Model::Instance();
        model.SetMode(ModelMode::Setup);
        model.SetContentId(100);
        model.UpdateCurrentPlayerId(1);
        Domain = &model;
        auto inputObject = GameObject::Create("InputManager");
        input = inputObject->AddComponent<cv::InputManager>();
        Input = input.get();
        auto root = GameObject::Create("scene");
        view = root->AddComponent<SceneView>();
        view->SetSceneRoot(root.get());
        view->SetGameScene(this);
        auto manifest = bench::CardManifest(4);
        manifest->ElementType = GameElementType::Cards;
        manifest->Representation = RepresentationType::FlatReconstruction;
        for (int32_t i = 0; i < Dragged; ++i) {
            auto card = std::make_shared<Card>();
            card->SetManifest(manifest);
            card->SetId(i + 1);
            card->State()->SetPosition(Vector3(static_cast<float>(i % 10) * 7, 0, static_cast<float>(i / 10) * 10));
            model.AddElementInternal(card, nullptr);
            card->SetControlledBy(1);
            auto object = GameObject::Create("Card");
            object->AddComponent<Rigidbody>();
            object->AddComponent<ElementView>();
            auto element = object->AddComponent<SceneElement>();
            auto colliders = GameObject::Create("colliders-root", object.get());
            auto receiver = GameObject::Create("collider", colliders.get())->AddComponent<InputReciever>();
            receiver->SetRecieverType(InputRecieverType::SceneObject);
            receiver->SetSceneObject(element);
            element->SetInputReciever(receiver);
            element->InitElement(card, this);
            element->Take(Vec3(0), element->CachedTransform().LocalPosition());
            Register(*element);
            elements.push_back(element.get());
            domains.push_back(card);
            receivers.push_back(receiver);
        }
        EventManager::Instance().ProcessQueue();
        // The engine time past one report interval, so that a forced report goes out.
        Runtime::Instance().Advance(0.1f);
    }
    ~DragTable() override {
        EventManager::Instance().ProcessQueue();
        Model::Instance().ClearElements();
        for (const auto& root : std::vector(Scene::Current().Roots())) Scene::Current().DestroyImmediate(root.get());
    }

    std::shared_ptr<ResourceStorage> storage = std::make_shared<ResourceStorage>();
    std::shared_ptr<cv::ResourceManager> resources =
        std::make_shared<cv::ResourceManager>(nullptr, nullptr, nullptr, storage, nullptr, nullptr);
    ElementMeshFactory factory{nullptr, resources, nullptr};
    std::shared_ptr<cv::InputManager> input;
    std::shared_ptr<SceneView> view;
    std::vector<SceneElement*> elements;
    std::vector<std::shared_ptr<Element>> domains;
    std::vector<std::shared_ptr<InputReciever>> receivers;
};

// Counts what one iteration's body makes, and drains the model's queue untimed and uncounted.
template <class Body>
void CountedFrames(benchmark::State& state, Body&& body) {
    int64_t made = 0;
    for (auto _ : state) {
        const int64_t before = bench::AllocationCount();
        body();
        made += bench::AllocationCount() - before;
        state.PauseTiming();
        EventManager::Instance().ProcessQueue();
        state.ResumeTiming();
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}

void BM_ElementDragFrame50(benchmark::State& state) {
    auto table = std::make_shared<DragTable>();
    std::shared_ptr<IGameScene> scene(table, table.get());
    ElementController controller(ElementController::Dependencies{
        table->view, scene, nullptr, table->input, &Model::Instance(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    controller.Init();
    auto& drag = table->view->InputOnDrag();
    // The first frame fills the buffers.
    drag.Dispatch(table->receivers.front(), Vec2(1, 0));
    controller.HandleViewUpdate(1.0f / 60);
    controller.ForceElementsUpdate();
    controller.HandleFixedUpdate();
    EventManager::Instance().ProcessQueue();
    CountedFrames(state, [&] {
        drag.Dispatch(table->receivers.front(), Vec2(1, 0));
        controller.HandleViewUpdate(1.0f / 60);
        controller.ForceElementsUpdate();
        controller.HandleFixedUpdate();
    });
}
BENCHMARK(BM_ElementDragFrame50);

void BM_ElementDragFrame50Baseline(benchmark::State& state) {
    DragTable table;
    std::vector<float> delays(Dragged, 0.0f);
    const Vec3 point(0);
    CountedFrames(state, [&] {
        for (SceneElement* element : table.elements) {
            element->Move(point);
            element->SyncTransformToModel();
        }
        float heightDelta = -1e9f;
        for (SceneElement* element : table.elements)
            heightDelta = std::max(heightDelta, element->CheckGround() - element->MoveStartHeight());
        for (SceneElement* element : table.elements) {
            element->PrecalculatePositionDelta(heightDelta);
            element->MoveToPosition(false);
        }
        for (SceneElement* element : table.elements) element->SyncTransformToModel();
        ModelExtensions::MoveElements(&Model::Instance(), table.domains, delays);
        for (SceneElement* element : table.elements) element->SetLastTransformSyncTime(0);
    });
}
BENCHMARK(BM_ElementDragFrame50Baseline);

// The model's move command of the 50 elements alone: its share of the frame's allocations.
void BM_ElementDragFrame50ModelCommand(benchmark::State& state) {
    DragTable table;
    std::vector<float> delays(Dragged, 0.0f);
    CountedFrames(state, [&] { ModelExtensions::MoveElements(&Model::Instance(), table.domains, delays); });
}
BENCHMARK(BM_ElementDragFrame50ModelCommand);

}  // namespace
