// The scene element of a card, as a table's build makes one for every card, beside a bare
// baseline in the same run that makes the same objects and components by hand (the element
// object with its body, view and receivers, the card's mesh from the mesh factory with its
// selection copy and state switcher, the box collider, the trigger with its body and
// detector): the ratio is what the element's set-up and its view add to the least any builder
// of them must do, and the allocations per iteration show whether it allocates beyond what it
// keeps.
//
// And a frame of a table of resting cards, beside the same table whose scene elements are
// disabled (the frame loop, physics and the other components as they are): the ratio is the
// per-frame cost of resting elements.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "CardManifest.h"
#include "base/EmptyLogger.h"
#include "base/Log.h"
#include "core/input/InputReciever.h"
#include "core/resources/ResourceManager.h"
#include "engine/content/Texture2D.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "model/elements/Card.h"
#include "support/FakeGameScene.h"
#include "scene/SceneSignals.h"
#include "scene/elements/CollisionDetectorScript.h"
#include "scene/elements/ElementStateSwitcher.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"
#include "scene/mesh/ElementMeshFactory.h"
#include "scene/mesh/MaterialTemplates.h"
#include "service/records/ManifestInfo.h"

namespace {

using namespace cv;

// A card of four outline points, as the table's build sees it.
std::shared_ptr<ManifestInfo> CardManifest() {
    auto manifest = bench::CardManifest(4);
    manifest->ElementType = GameElementType::Cards;
    manifest->Representation = RepresentationType::FlatReconstruction;
    return manifest;
}

// The tests' scene facade, handing out the benchmark's mesh factory and resources.
struct Table : test::FakeGameScene {
    Table() {
        Log::Install(EmptyLogger::Instance());
        MaterialTemplates::RegisterClientTemplates();
        storage->Add("cards", std::make_shared<Texture2D>(1024, 512), true);
        Factory = &factory;
        Resources = resources.get();
    }
    ~Table() override {
        for (const auto& root : std::vector(Scene::Current().Roots())) Scene::Current().DestroyImmediate(root.get());
    }

    std::shared_ptr<ResourceStorage> storage = std::make_shared<ResourceStorage>();
    std::shared_ptr<cv::ResourceManager> resources =
        std::make_shared<cv::ResourceManager>(nullptr, nullptr, nullptr, storage, nullptr, nullptr);
    ElementMeshFactory factory{nullptr, resources, nullptr};
    std::shared_ptr<ManifestInfo> manifest = CardManifest();
};

// The element object as the element factory lays it out.
std::shared_ptr<GameObject> ElementObject() {
    auto root = GameObject::Create("Card");
    root->AddComponent<Rigidbody>();
    root->AddComponent<ElementView>();
    auto element = root->AddComponent<SceneElement>();
    auto colliders = GameObject::Create("colliders-root", root.get());
    element->SetInputReciever(GameObject::Create("collider", colliders.get())->AddComponent<InputReciever>());
    element->SetVerticalInputReciever(GameObject::Create("verticalCollider", colliders.get())->AddComponent<InputReciever>());
    return root;
}

std::shared_ptr<GameObject> BuildCard(Table& table, const std::shared_ptr<Element>& card) {
    auto object = ElementObject();
    object->GetComponent<SceneElement>()->InitElement(card, &table);
    return object;
}

// The frame loop forgets destroyed behaviours at the end of a frame: one untimed empty frame per
// iteration keeps its list as a table's build finds it.
void ForgetDestroyed(benchmark::State& state) {
    state.PauseTiming();
    Runtime::Instance().Advance(0);
    state.ResumeTiming();
}

void BM_CardElementBuild(benchmark::State& state) {
    Table table;
    auto card = std::make_shared<Card>();
    card->SetManifest(table.manifest);
    bench::AllocationScope allocations;
    for (auto _ : state) {
        auto object = BuildCard(table, card);
        benchmark::DoNotOptimize(object.get());
        Scene::Current().DestroyImmediate(object.get());
        ForgetDestroyed(state);
    }
    bench::ReportAllocations(state, allocations);
}
BENCHMARK(BM_CardElementBuild);

void BM_CardElementBuildBaseline(benchmark::State& state) {
    Table table;
    const auto selection = std::make_shared<Material>(*MaterialTemplates::Find(MaterialTemplates::SelectionMaterialPath));
    bench::AllocationScope allocations;
    for (auto _ : state) {
        auto object = ElementObject();
        auto mesh = table.factory.CreateSingleElementMesh(*table.manifest, Vec3(1));
        auto shown = mesh->GetChild(0);
        auto renderer = shown->GetComponent<MeshRenderer>();
        const Bounds bounds = renderer->WorldBounds();
        renderer->GetMaterial();
        mesh->SetParent(object.get(), false);
        auto copy = GameObject::Create("mesh", mesh.get());
        auto copied = GameObject::Create("user-gen-mesh", copy.get());
        copied->GetTransform().SetLocalPose(shown->GetTransform().LocalPosition(), shown->GetTransform().LocalRotation(),
                                            shown->GetTransform().LocalScale());
        copied->AddComponent<MeshFilter>()->SetSharedMesh(shown->GetComponent<MeshFilter>()->SharedMesh());
        copied->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>(*selection));
        auto switcher = std::make_unique<ElementStateSwitcher>();
        switcher->InitAnimation(&shown->GetTransform(), &copy->GetTransform());
        benchmark::DoNotOptimize(switcher.get());
        copy->SetActive(false);
        auto* collider = object->Find("colliders-root/collider").get();
        collider->SetLayer(Layers::Scene);
        auto box = collider->AddComponent<BoxCollider>();
        box->SetSize(bounds.Size() + Vec3(0, 0.04f, 0));
        box->SetCenter(bounds.Center);
        auto trigger = GameObject::Create("trigger", object.get());
        auto area = trigger->AddComponent<BoxCollider>();
        area->SetIsTrigger(true);
        area->SetSize(Vec3(bounds.Size().x * 1.25f, 10, bounds.Size().z * 1.25f));
        auto body = trigger->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        trigger->AddComponent<CollisionDetectorScript>()->Disable();
        object->GetComponent<Rigidbody>()->SetIsKinematic(true);
        benchmark::DoNotOptimize(object.get());
        Scene::Current().DestroyImmediate(object.get());
        ForgetDestroyed(state);
    }
    bench::ReportAllocations(state, allocations);
}
BENCHMARK(BM_CardElementBuildBaseline);

void RestingFrame(benchmark::State& state, bool elementsEnabled) {
    Table table;
    std::vector<std::shared_ptr<GameObject>> cards;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto card = std::make_shared<Card>();
        card->SetManifest(table.manifest);
        card->State()->SetPosition(Vector3(static_cast<float>(i % 40) * 7, 0, static_cast<float>(i / 40) * 10));
        cards.push_back(BuildCard(table, card));
        cards.back()->GetComponent<SceneElement>()->SetEnabled(elementsEnabled);
    }
    // The elements' first checks and the first physics steps are behind it.
    for (int i = 0; i < 10; ++i) Runtime::Instance().Advance(1.0f / 60);
    bench::AllocationScope allocations;
    for (auto _ : state) Runtime::Instance().Advance(1.0f / 60);
    bench::ReportAllocations(state, allocations);
}

void BM_RestingCardsFrame(benchmark::State& state) { RestingFrame(state, true); }
BENCHMARK(BM_RestingCardsFrame)->Arg(1000);

void BM_RestingCardsFrameBaseline(benchmark::State& state) { RestingFrame(state, false); }
BENCHMARK(BM_RestingCardsFrameBaseline)->Arg(1000);

}  // namespace
