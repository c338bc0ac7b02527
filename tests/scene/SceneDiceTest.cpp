// Dice rolls: the tumble of the mesh, and its end on the face the model holds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/content/TemplateAsset.h"
#include "engine/runtime/Tween.h"
#include "engine/scene/Scene.h"
#include "model/elements/Dice.h"
#include "scene/ElementTestSupport.h"
#include "scene/elements/SceneDice.h"

namespace cv {
namespace {

class SceneDiceTest : public test::ElementFixture {
protected:
    void SetUp() override {
        ElementFixture::SetUp();
        storage->Add("die", std::make_shared<TemplateAsset>("die", test::DieTemplate(false)), true);
    }
    SceneDice* Die(float scale = 1, int32_t id = 1) {
        auto manifest = test::DieManifest("die");
        manifest->Scale = scale;
        auto* die = Build<SceneDice>(DomainElement<Dice>(manifest, id));
        // Six faces: each turns another side down.
        die->SetFaces({{0, 0, 0}, {90, 0, 0}, {-90, 0, 0}, {0, 0, 90}, {0, 0, -90}, {180, 0, 0}});
        return die;
    }
    static Transform& Container(SceneElement& element) { return *element.View()->MeshContainer(); }
    static bool Turned(const Transform& t, const Vec3& angles) {
        return std::fabs(glm::dot(t.LocalRotation(), EulerToQuat(angles))) > 0.9999f;
    }
    static void SetFace(SceneElement& element, uint8_t face) { element.DomainElement()->State()->SetBottomFace(face); }
};

TEST_F(SceneDiceTest, ADieRisesToSevenAndFourteenUnitsAtItsScaleTwiceOver) {
    struct Case {
        float Scale;
        float Peak;
    };
    int32_t id = 1;
    for (const Case c : {Case{1, 14}, Case{0, 14}, Case{0.01f, 14}, Case{2, 28}}) {
        auto* die = Die(c.Scale, id++);
        die->Launch();
        RunFrames(12);  // 0.2 s: the first step
        EXPECT_NEAR(Container(*die).LocalPosition().y, c.Peak / 2, 1e-3f) << c.Scale;
        RunFrames(12);
        EXPECT_NEAR(Container(*die).LocalPosition().y, c.Peak, 1e-3f) << c.Scale;
        RunFrames(30);
        EXPECT_NEAR(Container(*die).LocalPosition().y, 0, 1e-5f) << c.Scale;
    }
}

TEST_F(SceneDiceTest, ATiltedDieStartsItsRollUprightAtItsYaw) {
    auto* die = Die();
    die->SyncAngles(30, 70, 10);
    die->Launch();
    const Vec3 angles = die->CachedTransform().LocalEulerAngles();
    EXPECT_NEAR(angles.x, 0, 1e-3f);
    EXPECT_NEAR(angles.y, 70, 1e-3f);
    EXPECT_NEAR(angles.z, 0, 1e-3f);
    EXPECT_NEAR(die->DomainElement()->State()->Rotation().X, 0, 1e-3f) << "written to the model";
}

TEST_F(SceneDiceTest, TheDieTumblesAngleByAngleNotTheShortestWay) {
    auto* die = Die();
    die->Launch();
    // Half-way through the first step each angle is half-way: (45, 45, 0). The shortest turn
    // to (90, 90, 0) would pass elsewhere.
    RunFrames(6);
    EXPECT_TRUE(Turned(Container(*die), {45, 45, 0}));
    EXPECT_FALSE(std::fabs(glm::dot(Container(*die).LocalRotation(),
                                    glm::slerp(Quat(1, 0, 0, 0), EulerToQuat({90, 90, 0}), 0.5f))) > 0.9999f);
}

TEST_F(SceneDiceTest, TheRollEndsOnTheModelsFace) {
    auto* die = Die();
    // The launch command has put the face in the model, on the roller's client and on each
    // other client alike; every one rolls to it.
    for (uint8_t face : {5, 3, 0}) {
        SetFace(*die, face);
        die->Launch();
        RunFrames(60);
        EXPECT_TRUE(Turned(Container(*die), die->Faces()[face])) << int(face);
    }
    // Cut short, the roll still lies on the face.
    SetFace(*die, 1);
    die->Launch();
    RunFrames(30);
    SetFace(*die, 2);
    RunFrames(30);
    EXPECT_TRUE(Turned(Container(*die), die->Faces()[2]));
}

TEST_F(SceneDiceTest, AFaceOutsideTheTableKeepsTheMeshAndADieWithoutFacesDoesNotRoll) {
    auto* die = Die();
    SetFace(*die, 3);
    die->SyncFace();
    // A peer's launch may carry any face.
    SetFace(*die, 9);
    die->Launch();
    RunFrames(60);
    // From face 3's (0, 0, 90) the third step ends at (180, 270, 180); the last turn is left out.
    EXPECT_TRUE(Turned(Container(*die), {180, 270, 180}));
    EXPECT_NEAR(Container(*die).LocalPosition().y, 0, 1e-5f);

    auto* bare = Die(1, 2);
    bare->SetFaces({});
    bare->SyncAngles(20, 0, 0);
    bare->Launch();
    EXPECT_EQ(Tweens::RunningCount(), 0u);
    EXPECT_NEAR(bare->CachedTransform().LocalEulerAngles().x, 20, 1e-3f);
}

TEST_F(SceneDiceTest, ARollDiesWithItsDie) {
    auto* die = Die();
    die->Launch();
    RunFrames(3);
    objects.back()->GetComponent<SceneDice>()->GetGameObject()->SetActive(false);
    Scene::Current().DestroyImmediate(objects.back().get());
    RunFrames(60);
    EXPECT_EQ(Tweens::RunningCount(), 0u);
}

}  // namespace
}  // namespace cv
