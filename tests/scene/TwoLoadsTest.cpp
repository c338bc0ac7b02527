// Two table loads in one process, the engine reset between them: nothing of the first stays.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/TemplateAsset.h"
#include "engine/content/Texture2D.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Tween.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "service/records/ManifestInfo.h"
#include "support/SceneFixture.h"

namespace cv {
namespace {

// Counts before it yields, so the count includes the run made at the start as well as one for each
// frame. It never ends by itself and writes through the pointer at each resumption, so the counter
// must outlive the routine's last frame.
Routine Forever(int* steps) {
    while (true) {
        ++*steps;
        co_yield Wait::NextFrame();
    }
}

class TwoLoadsTest : public test::SceneFixture {
protected:
    // What a table load leaves in the engine: element meshes (a card and a glowing die from a
    // template of a kind of its own), a tween, a routine, a layer, a survivor of scene loads,
    // pointer settings and a key held down.
    void LoadTable(int* routineSteps) {
        storage->Add("cards", std::make_shared<Texture2D>(64, 64), false);
        Layers::Define(20, "TableTest");
        // The kind has to be registered before the die is built from a template that names it. The
        // tag it sets is how the test later finds the die in the scene.
        Templates::RegisterKind("TableMarker",
                                [](GameObject& object, const ComponentTemplate&) { object.SetTag("Marker"); });
        ObjectTemplate die;
        die.Name = "Die";
        die.Components = {{"MeshRenderer", {}}, {"TableMarker", {}}};
        Templates::Register("table/Die", die);
        // The same template is also stored as an asset under the id "die", which is the id the
        // piece's prefab names below.
        storage->Add("die", std::make_shared<TemplateAsset>("die", die), false);

        auto card = std::make_shared<ManifestInfo>();
        card->ElementName = "Card";
        AtlasInfo atlas;
        atlas.Width = atlas.Height = 64;
        atlas.Resource = std::make_shared<ResourceInfo>();
        atlas.Resource->Id = "cards";
        Rectangle sprite;
        sprite.Width = sprite.Height = 32;
        atlas.Sprites = {sprite, sprite};
        card->Atlases = {atlas};
        card->FlatReconstruction = std::make_shared<FlatReconstructionInfo>();
        // Vertices and UVs pair up by index: the corners of the 32 x 32 sprite map to 0 and 1, so
        // (32, 0) goes with (1, 0).
        card->FlatReconstruction->FrontVertices = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
        card->FlatReconstruction->FrontUVs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        card->BoundingBox = std::make_shared<Vector3>(1, 1, 0.01f);
        // A fatal check in this helper leaves only LoadTable, and the calling test carries on.
        ASSERT_TRUE(meshFactory->CreateSingleElementMesh(*card, Vec3(0)));

        auto piece = std::make_shared<ManifestInfo>();
        piece->ElementName = "Die";
        piece->Representation = RepresentationType::TexturedPrefab;
        piece->Prefab = std::make_shared<ResourceInfo>();
        piece->Prefab->Id = "die";
        piece->Atlases = {atlas};
        piece->Material = std::make_shared<MaterialInfo>();
        piece->Material->Color = "FFFFFF";
        piece->Material->Material = MaterialType::Glow;
        piece->Material->Glow = std::make_shared<GlowInfo>();
        piece->Material->Glow->Effect = GlowEffect::Pulse;
        piece->Material->Glow->Intensity = 1;
        auto dieMesh = meshFactory->CreateMeshFromPrefab(*piece);
        ASSERT_EQ(dieMesh->ChildCount(), 1u);
        // Marked to outlive a scene load, so that only a full engine reset accounts for its
        // disappearance.
        dieMesh->SetSurvivesSceneLoad(true);
        auto tween = Tween::Create(10);
        tween->Add(std::make_shared<TransformTweenProperty>(
            dieMesh->GetTransform(), TransformTweenProperty::Kind::LocalPosition, Vec3(0, 5, 0)));
        tween->Play();
        Runtime::Instance().Routines().Start(Forever(routineSteps), nullptr, "table");
        // Bit 20 is the layer defined above. The mask differs from the all-ones value expected
        // after the reset, so a mask left over would show.
        PointerEventSystem::Instance().SetEventMask(1u << 20);
        // No release follows, so the key is still down when the reset comes.
        input->KeyDown(KeyCode::Space);
        RunFrames(3);
    }
};

TEST_F(TwoLoadsTest, AResetBetweenLoadsLeavesNothingOfTheFirst) {
    int firstSteps = 0;
    LoadTable(&firstSteps);
    // These checks show that the first load really left something behind. Otherwise the checks
    // after the reset could pass on an engine that had been empty all along.
    ASSERT_TRUE(Scene::Current().FindWithTag("Marker"));
    ASSERT_EQ(Tweens::RunningCount(), 1u);
    ASSERT_TRUE(Input::Instance().GetKey(KeyCode::Space));
    const int stepsAtReset = firstSteps;

    ResetEngine();
    EXPECT_TRUE(Scene::Current().Roots().empty());
    EXPECT_EQ(Tweens::RunningCount(), 0u);
    EXPECT_FALSE(Templates::HasKind("TableMarker"));
    // The reset removes the engine's own kinds along with the test's, so SetUpScene has to come
    // before the second LoadTable, whose die needs a MeshRenderer.
    EXPECT_FALSE(Templates::HasKind("MeshRenderer"));
    EXPECT_FALSE(Templates::Has("table/Die"));
    EXPECT_EQ(Layers::NameToLayer("TableTest"), -1);
    EXPECT_EQ(Runtime::Instance().Routines().RunningCount(), 0u);
    EXPECT_EQ(Runtime::Instance().FrameCount(), 0);
    EXPECT_EQ(Runtime::Instance().Time(), 0);
    EXPECT_FALSE(Input::Instance().GetKey(KeyCode::Space));
    EXPECT_EQ(PointerEventSystem::Instance().EventMask(), 0xFFFFFFFFu);
    EXPECT_TRUE(MeshRenderer::AllEnabled().empty());

    SetUpScene();
    int secondSteps = 0;
    LoadTable(&secondSteps);
    // Compared only after the second load has run its frames: a routine surviving from the first
    // load would have raised this counter by now.
    EXPECT_EQ(firstSteps, stepsAtReset);
    // Started, then resumed in each of the three frames.
    EXPECT_EQ(secondSteps, 4);
    // Three and not six, as the reset put the frame count back to 0 and only the second load's
    // frames have run since.
    EXPECT_EQ(Runtime::Instance().FrameCount(), 3);
    EXPECT_EQ(Tweens::RunningCount(), 1u);
    // The first die was marked to survive scene loads, so had the reset missed it, two markers
    // would be found.
    EXPECT_EQ(Scene::Current().FindGameObjectsWithTag("Marker").size(), 1u);
    EXPECT_EQ(Camera::Main(), camera);
    // The new load draws: the card and the die, each with its own material.
    EXPECT_EQ(MeshRenderer::AllEnabled().size(), 2u);
    ASSERT_EQ(renderer.Views().size(), 1u);
}

}  // namespace
}  // namespace cv
