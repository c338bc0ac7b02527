// Fuzz target of the flat element meshes: the input is an element description as the service
// sends it (JSON). Whatever its outline, UVs, sprites, atlases and sizes, every flat mesh the
// factory builds of it (single element, vertical token, deck, board, picture counter and
// collider) is none or whole: each index names a vertex, every number is finite, one UV a
// vertex; and a build that gives no mesh leaves no object behind. An outline the meshes take
// costs its triangulation at most the square of its points in point tests, so that an outline
// made to be slow (a spiral or a zigzag strip, corpus/FlatElementMesh/hostile-*) is a fault.
#include <cmath>
#include <memory>

#include "FuzzCheck.h"
#include "base/EmptyLogger.h"
#include "base/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "model/containers/Deck.h"
#include "model/elements/Card.h"
#include "model/elements/PictureCounter.h"
#include "scene/mesh/ElementMeshFactory.h"
#include "scene/mesh/MeshConstructor.h"
#include "scene/mesh/Triangulator.h"
#include "service/json/JsonConverterService.h"
#include "service/json/JsonRecord.h"
#include "service/records/ManifestInfo.h"

using namespace cv;

namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void CheckMesh(const Mesh& mesh) {
    const size_t count = mesh.VertexCount();
    CV_FUZZ_CHECK(mesh.Triangles().size() % 3 == 0, "a flat mesh has whole triangles");
    for (int32_t index : mesh.Triangles())
        CV_FUZZ_CHECK(index >= 0 && static_cast<size_t>(index) < count, "every index names a vertex");
    for (const auto& v : mesh.Vertices()) CV_FUZZ_CHECK(Finite(v), "every position is finite");
    CV_FUZZ_CHECK(mesh.UV().size() == count, "a flat mesh has a UV per vertex");
    for (const auto& uv : mesh.UV()) CV_FUZZ_CHECK(std::isfinite(uv.x) && std::isfinite(uv.y), "every UV is finite");
    CV_FUZZ_CHECK(Finite(mesh.GetBounds().Center) && Finite(mesh.GetBounds().Extents), "the bounds are finite");
}

// A container holds one "user-gen-mesh", drawn or empty.
void CheckContainer(const std::shared_ptr<GameObject>& container) {
    if (!container) return;
    CV_FUZZ_CHECK(container->ChildCount() == 1, "a flat mesh's container holds one object");
    if (auto filter = container->GetChild(0)->GetComponent<MeshFilter>()) {
        CV_FUZZ_CHECK(filter->SharedMesh() != nullptr, "a drawn flat element has its mesh");
        CheckMesh(*filter->SharedMesh());
    }
    Scene::Current().DestroyImmediate(container.get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Log::Install(EmptyLogger::Instance());
        return true;
    }();
    (void)quiet;
    std::shared_ptr<ManifestInfo> manifest;
    try {
        manifest = JsonConverterService().To<ManifestInfo>(fuzz::Text({data, size}));
    } catch (const JsonParseError&) {
        return 0;
    }
    if (!manifest) return 0;

    if (const auto& flat = manifest->FlatReconstruction;
        flat && !flat->FrontVertices.empty() && flat->FrontVertices.size() <= MeshConstructor::MaxOutlinePoints) {
        std::vector<Vec2> outline;
        for (const auto& point : flat->FrontVertices) outline.emplace_back(point.X, point.Y);
        Triangulator triangulator(outline);
        triangulator.Triangulate();
        CV_FUZZ_CHECK(triangulator.PointTests() <= outline.size() * outline.size(),
                      "an outline's triangulation costs at most the square of its points");
    }

    ElementMeshFactory factory(nullptr, nullptr, nullptr);
    CheckContainer(factory.CreateSingleElementMesh(*manifest, Vec3(1.5f, 0.5f, 1)));
    CheckContainer(factory.CreateVerticalTokenMesh(*manifest));
    auto card = std::make_shared<Card>();
    card->SetManifest(manifest);
    CheckContainer(factory.CreateGameboardMesh(*card, Vec3(2, 2, 1)));
    if (auto collider = factory.CreateColliderMesh(*card, Vec3(0, 0.22f, 0))) CheckMesh(*collider);
    auto deck = std::make_shared<Deck>();
    deck->DeckState()->SetElements(
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27});
    if (auto stack = factory.CreateDeckMesh(deck.get(), card.get(), Vec3(0))) {
        CV_FUZZ_CHECK(Finite(stack->Bounds), "a deck's stack has a finite size");
        CheckContainer(stack->Mesh);
    }
    auto counter = std::make_shared<PictureCounter>();
    counter->SetManifest(manifest);
    CheckContainer(factory.CreatePictureCounterMesh(*counter));
    CV_FUZZ_CHECK(Scene::Current().Roots().empty(), "a build leaves no object behind");
    return 0;
}
