// The flat mesh of one card, as a table's load builds one for every flat element, beside a
// bare baseline in the same run that makes the same objects and gives them the same mesh
// (its data copied from a mesh built before, normals computed, the material set): the ratio
// is what the outline's triangulation, the atlas mapping and the material look-up add to the
// least any builder of that mesh must do. Outlines of 4 points (a square card), 32 (rounded
// corners) and 128 (a die-cut shape).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "CardManifest.h"
#include "base/EmptyLogger.h"
#include "base/Log.h"
#include "core/resources/ResourceManager.h"
#include "engine/content/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "scene/mesh/ElementMeshFactory.h"
#include "scene/mesh/MaterialTemplates.h"
#include "service/records/ManifestInfo.h"

namespace {

using namespace cv;

struct Setup {
    Setup() {
        Log::Install(EmptyLogger::Instance());
        MaterialTemplates::RegisterClientTemplates();
        storage->Add("cards", std::make_shared<Texture2D>(1024, 512), true);
    }
    std::shared_ptr<ResourceStorage> storage = std::make_shared<ResourceStorage>();
    std::shared_ptr<ResourceManager> resources =
        std::make_shared<ResourceManager>(nullptr, nullptr, nullptr, storage, nullptr, nullptr);
    ElementMeshFactory factory{nullptr, resources, nullptr};
};

void BM_FlatCardMesh(benchmark::State& state) {
    Setup setup;
    const auto manifest = bench::CardManifest(static_cast<int>(state.range(0)));
    bench::AllocationScope allocations;
    for (auto _ : state) {
        auto container = setup.factory.CreateSingleElementMesh(*manifest, Vec3(0));
        benchmark::DoNotOptimize(container.get());
        Scene::Current().DestroyImmediate(container.get());
    }
    bench::ReportAllocations(state, allocations);
}
BENCHMARK(BM_FlatCardMesh)->Arg(4)->Arg(32)->Arg(128);

void BM_FlatCardMeshBaseline(benchmark::State& state) {
    Setup setup;
    const auto manifest = bench::CardManifest(static_cast<int>(state.range(0)));
    auto built = setup.factory.CreateSingleElementMesh(*manifest, Vec3(0));
    const auto reference = built->GetChild(0)->GetComponent<MeshFilter>()->SharedMesh();
    const auto material = built->GetChild(0)->GetComponent<MeshRenderer>()->SharedMaterial();
    Scene::Current().DestroyImmediate(built.get());
    bench::AllocationScope allocations;
    for (auto _ : state) {
        auto container = GameObject::Create("mesh");
        auto object = GameObject::Create("user-gen-mesh", container.get());
        object->GetTransform().SetLocalEulerAngles(Vec3(90, 0, 0));
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(reference->Vertices());
        mesh->SetUV(reference->UV());
        mesh->SetTriangles(reference->Triangles());
        mesh->RecalculateNormals();
        mesh->SetBounds(Bounds(Vec3(0), mesh->GetBounds().Size()));
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        benchmark::DoNotOptimize(container.get());
        Scene::Current().DestroyImmediate(container.get());
    }
    bench::ReportAllocations(state, allocations);
}
BENCHMARK(BM_FlatCardMeshBaseline)->Arg(4)->Arg(32)->Arg(128);

}  // namespace
