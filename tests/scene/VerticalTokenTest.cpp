// Standees: upright and facing the camera while it is low, lying flat when it is high.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "model/elements/VerticalToken.h"
#include "scene/ElementTestSupport.h"
#include "scene/elements/SceneVerticalToken.h"
#include "scene/elements/VerticalTokenScript.h"

namespace cv {
namespace {

using test::FlatManifest;

// The shared helpers reach through the token's view, because the tests judge what is drawn as well
// as what the token reports.
class VerticalTokenTest : public test::ElementFixture {
protected:
    // Face 1 is face 0 turned 180 degrees about z, so setting the bottom face to 1 gives a flip a
    // rotation the tests can measure.
    SceneVerticalToken* Token(int32_t id = 1) {
        auto* token = Build<SceneVerticalToken>(DomainElement<VerticalToken>(FlatManifest(GameElementType::VerticalTokens), id));
        token->SetFaces({Vec3(0), Vec3(0, 0, 180)});
        return token;
    }
    // The standee is the first child of the vertical mesh's object. The mesh turns towards the
    // camera while the child carries the flip, so one rotation can be checked without the other
    // mixed in.
    static GameObject& Standee(SceneVerticalToken& token) { return *token.View()->VerticalMesh()->GetGameObject()->GetChild(0); }
    static MeshRenderer& Base(SceneVerticalToken& token) { return *token.View()->Renderer(); }
};

TEST_F(VerticalTokenTest, BelowFiftyFiveDegreesTheTokenStandsAndFacesTheCamera) {
    cameraObject->GetTransform().SetPosition(Vec3(20, 15, 0));
    // 54.9 lies just under the limit; further down, exactly 55 already counts as lying, so the
    // limit itself belongs to the flat side.
    gameScene->CameraAngle = 54.9f;
    auto* token = Token();
    const auto picture = storage->Get<Texture2D>("cards");
    RunFrames(1);
    EXPECT_TRUE(token->IsVertical());
    EXPECT_TRUE(Standee(*token).ActiveSelf());
    // Facing the camera's place on the ground: +z turned towards +x.
    EXPECT_NEAR(token->View()->VerticalMesh()->LocalEulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(Base(*token).SharedMaterial()->Color(), Vec4(1));
    EXPECT_EQ(Base(*token).SharedMaterial()->MainTexture(), nullptr) << "the base drawn plain";

    cameraObject->GetTransform().SetPosition(Vec3(0, 15, -20));
    RunFrames(1);
    // The camera now stands towards -z, so the mesh's +z has to swing right round: 180 degrees of
    // yaw instead of 90.
    EXPECT_NEAR(token->View()->VerticalMesh()->LocalEulerAngles().y, 180, 1e-3f) << "it follows the camera";

    gameScene->CameraAngle = 55;
    RunFrames(1);
    EXPECT_FALSE(token->IsVertical());
    EXPECT_FALSE(Standee(*token).ActiveSelf());
    EXPECT_EQ(Base(*token).SharedMaterial()->MainTexture(), picture) << "lying, it shows its picture";
}

TEST_F(VerticalTokenTest, UprightTokensShareOnePlainBaseAndATintIsUndone) {
    gameScene->CameraAngle = 30;
    auto* a = Token(1);
    auto* b = Token(2);
    EXPECT_EQ(Base(*a).SharedMaterial(), Base(*b).SharedMaterial());
    // If the colour were written into the material both tokens share, b would turn red as well.
    a->View()->SetColor(Vec4(1, 0, 0, 1));
    EXPECT_EQ(Base(*b).SharedMaterial()->Color(), Vec4(1)) << "the tint is the token's own";
    // Resetting has to return the token to the shared material itself, so pointers are compared
    // rather than colours.
    a->ResetColor();
    EXPECT_EQ(Base(*a).SharedMaterial(), Base(*b).SharedMaterial());
    EXPECT_EQ(Base(*a).SharedMaterial()->MainTexture(), nullptr);
}

TEST_F(VerticalTokenTest, FlippingAnUprightTokenTurnsTheStandeeAndTheBaseAtOnce) {
    gameScene->CameraAngle = 30;
    auto* token = Token();
    Transform& standee = Standee(*token).GetTransform();
    // The state takes the new face before Flip is called, since Flip turns the view to the face
    // the state holds.
    token->DomainElement()->State()->SetBottomFace(1);
    token->Flip(true);
    // A quaternion and its negative are the same rotation, so the size of the dot product is
    // compared with 1 and its sign is dropped.
    EXPECT_TRUE(std::fabs(glm::dot(token->View()->MeshContainer()->LocalRotation(), EulerToQuat({0, 0, 180}))) > 0.9999f)
        << "the base at once";
    RunFrames(9);  // 0.15 s of 0.3
    // Half-way round the vertical axis, one way or the other.
    const Quat half = standee.LocalRotation();
    EXPECT_NEAR(std::max(std::fabs(glm::dot(half, EulerToQuat({0, 90, 0}))), std::fabs(glm::dot(half, EulerToQuat({0, -90, 0})))),
                1, 1e-4f);
    // 9 + 12 frames make 0.35 s, past the 0.3 s the turn takes.
    RunFrames(12);
    EXPECT_NEAR(std::fabs(glm::dot(standee.LocalRotation(), EulerToQuat({0, -180, 0}))), 1, 1e-5f);
    EXPECT_EQ(token->View()->MeshContainer()->LocalPosition(), Vec3(0)) << "no lift";

    // Lying, it flips as any element does and the standee turns at once.
    gameScene->CameraAngle = 80;
    // One frame lets the token lie down at the new angle before the next flip starts.
    RunFrames(1);
    token->DomainElement()->State()->SetBottomFace(0);
    token->Flip(true);
    EXPECT_NEAR(std::fabs(glm::dot(standee.LocalRotation(), Quat(1, 0, 0, 0))), 1, 1e-5f);
    RunFrames(3);
    EXPECT_GT(token->View()->MeshContainer()->LocalPosition().y, 0) << "the flip's lift";
}

}  // namespace
}  // namespace cv
