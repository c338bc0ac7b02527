// Small visual components: the card-outline texture widget, the position tween that can leave
// an axis alone, the mesh that becomes a sphere seen from inside, and the repeated sprite
// animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Texture2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Tween.h"
#include "engine/scene/GameObject.h"
#include "scene/view/AnimationRepeater.h"
#include "scene/view/CustomTweenPosition.h"
#include "scene/view/ISpriteAnimation.h"
#include "scene/view/Spherify.h"
#include "scene/view/UIMeshTexture.h"
#include "support/SceneFixture.h"

namespace cv {
namespace {

class VisualUtilitiesTest : public test::SceneFixture {};

TEST_F(VisualUtilitiesTest, TheMeshTextureFillsTheCardOutlineOnlyWithATexture) {
    // Without a texture the fill has to leave the buffers as they came, with the one vertex
    // already in them.
    auto widget = GameObject::Create("card")->AddComponent<UIMeshTexture>();
    std::vector<Vec3> verts{{1, 2, 3}};
    std::vector<Vec2> uvs{{0, 0}};
    std::vector<Color32> cols{{}};
    widget->OnFill(verts, uvs, cols);
    EXPECT_EQ(1u, verts.size());

    widget->SetMainTexture(std::make_shared<Texture2D>(630, 890));
    size_t offset = 0;
    // The callback's start index marks where the widget's own vertices begin in buffers that may
    // already hold others.
    widget->SetOnPostFill([&](UIMeshTexture&, size_t start, std::vector<Vec3>&, std::vector<Vec2>&,
                              std::vector<Color32>&) { offset = start; });
    // Whatever was given before, the fill lays the outline.
    widget->SetMeshData({{9, 9, 9}}, {{0.5f, 0.5f}}, {{1, 2, 3, 4}});
    widget->OnFill(verts, uvs, cols);
    // One vertex was there before and the outline adds 40. The old entry keeps index 0, so the
    // outline starts at index 1, which is also the offset reported.
    ASSERT_EQ(41u, verts.size());
    EXPECT_EQ(1u, offset);
    EXPECT_EQ(Vec3(629, 858, 1), verts[1]);
    EXPECT_EQ(Vec3(628, 863, 1), verts.back());
    // Pixel centres of a 630 x 890 picture.
    EXPECT_FLOAT_EQ(629.5f / 630, uvs[1].x);
    EXPECT_FLOAT_EQ(858.5f / 890, uvs[1].y);
    EXPECT_EQ((Color32{255, 255, 255, 255}), cols.back());
    // The widget keeps the 40 outline vertices alone, without the caller's one.
    EXPECT_EQ(40u, widget->Vertices.size());
}

TEST_F(VisualUtilitiesTest, APositionTweenWithoutXLeavesXToOtherCode) {
    auto object = GameObject::Create("label");
    auto property = std::make_shared<CustomTweenPosition>(object->GetTransform(), Vec3(0, 0, 0), Vec3(10, 20, 30));
    // With this off, the tween has to write y and z while keeping whatever x the transform holds
    // at that moment.
    property->LerpX = false;
    auto tween = Tween::Create(1);
    tween->Add(property);
    tween->Play();
    // 30 frames are half of the one-second tween, so the write below lands while it is still
    // running.
    RunFrames(30, 1.0f / 60);
    object->GetTransform().SetLocalPosition({-7, object->GetTransform().LocalPosition().y, 0});
    // 70 frames in total carry the tween past its end. The z set to 0 above is overwritten with
    // 30, while x stays at -7.
    RunFrames(40, 1.0f / 60);
    const Vec3 end = object->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(-7, end.x);
    EXPECT_FLOAT_EQ(20, end.y);
    EXPECT_FLOAT_EQ(30, end.z);
}

TEST_F(VisualUtilitiesTest, SpherifyTurnsFacesInwardAndOnRequestMakesTheSphere) {
    auto shared = std::make_shared<Mesh>("dome");
    // The vertices lie at distances 2, 3 and 4 from the origin, so a result with equal radii can't
    // come about by chance.
    ASSERT_TRUE(shared->SetVertices({{0, 0, 2}, {0, 3, 0}, {4, 0, 0}}));
    ASSERT_TRUE(shared->SetTriangles({0, 1, 2}));
    struct Case {
        bool Spherized;
        std::vector<Vec3> Vertices;
    };
    // Without the sphere the positions stay as they are. With it, each vertex keeps its direction
    // and moves to radius 0.5, as (0, 3, 0) becomes (0, 0.5, 0).
    const Case cases[] = {
        {false, {{0, 0, 2}, {0, 3, 0}, {4, 0, 0}}},
        {true, {{0, 0, 0.5f}, {0, 0.5f, 0}, {0.5f, 0, 0}}},
    };
    for (const auto& c : cases) {
        auto object = GameObject::Create("sky");
        // Both rounds start from the same shared mesh, so a change made to it in the first would
        // spoil the second.
        object->AddComponent<MeshFilter>()->SetSharedMesh(shared);
        auto spherify = object->AddComponent<Spherify>();
        spherify->MakeSpherized = c.Spherized;
        // The component does its work in the first frame, after MakeSpherized has been set.
        RunFrames(1);
        const auto& mesh = *object->GetComponent<MeshFilter>()->SharedMesh();
        // Reversing the index order reverses the winding, which turns the face to the other side.
        EXPECT_EQ((std::vector<int32_t>{2, 1, 0}), mesh.Triangles()) << c.Spherized;
        EXPECT_EQ(c.Vertices, mesh.Vertices()) << c.Spherized;
        // The shared mesh is not touched.
        EXPECT_EQ((std::vector<int32_t>{0, 1, 2}), shared->Triangles());
    }
}

TEST_F(VisualUtilitiesTest, TheAnimationReplaysFromItsStartEveryDelayWhileItsObjectIsActive) {
    // Writes one letter per call, so a single string shows both the number of calls and that the
    // reset comes before the play.
    struct Recording : ISpriteAnimation {
        void ResetToBeginning() override { Calls.push_back('r'); }
        void Play() override { Calls.push_back('p'); }
        std::string Calls;
    };
    // Without an animation there is nothing to repeat.
    GameObject::Create("empty")->AddComponent<AnimationRepeater>();
    RunFrames(1);

    auto animation = std::make_shared<Recording>();
    auto object = GameObject::Create("spinner");
    auto repeater = object->AddComponent<AnimationRepeater>();
    repeater->SpriteAnimation = animation;
    repeater->Delay = 2;
    // The first replay comes at once, without waiting for the delay.
    RunFrames(1);
    EXPECT_EQ("rp", animation->Calls);
    // 111 frames are still inside the two-second delay; the 20 that follow go past it and bring
    // the second replay.
    RunFrames(110);
    EXPECT_EQ("rp", animation->Calls);
    RunFrames(20);
    EXPECT_EQ("rprp", animation->Calls);
    // Switching the object off ends the repetition, and switching it on again does not restart it:
    // 300 more frames add no call.
    object->SetActive(false);
    object->SetActive(true);
    RunFrames(300);
    EXPECT_EQ("rprp", animation->Calls);
}

}  // namespace
}  // namespace cv
