// Cards and tiles dropped beside a neighbour of their kind line up with it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/runtime/Runtime.h"
#include "model/ModelInfo.h"
#include "model/elements/Card.h"
#include "model/elements/Tile.h"
#include "model/elements/Token.h"
#include "scene/ElementTestSupport.h"
#include "scene/elements/SceneCard.h"
#include "scene/elements/SceneTile.h"
#include "service/records/BehaviourInfo.h"

namespace cv {
namespace {

using test::FlatManifest;

// Cards and tiles 6 wide and 9 deep.
constexpr float W = 6, V = 9;

class NeighbourAlignmentTest : public test::ElementFixture {
protected:
    void SetUp() override {
        ElementFixture::SetUp();
        // Alignment works only while the model has a setup, even an empty one.
        Model::Instance().SetSetup(std::make_shared<Model::SetupInfo>());
    }
    void TearDown() override {
        // The model is shared by the whole process, so the setup is taken out again and does not
        // reach later tests.
        Model::Instance().SetSetup(nullptr);
        ElementFixture::TearDown();
    }
    // Builds an element of the given domain and scene class, with magnetism allowed, and puts it
    // at its place and yaw. The box is width, depth and thickness.
    template <class Kind, class Scene>
    SceneElement* Place(GameElementType type, int32_t id, const Vec3& at, float yaw = 0, Vector3 box = {W, V, 0.03f}) {
        auto domain = DomainElement<Kind>(FlatManifest(type, box), id);
        auto behaviour = std::make_shared<BehaviourInfo>();
        behaviour->AllowMagnetism = true;
        domain->SetBehaviour(behaviour);
        auto* element = Build<Scene>(domain);
        element->SyncPosition(at);
        element->SyncAngles(0, yaw, 0);
        return element;
    }
    SceneElement* Card(int32_t id, const Vec3& at, float yaw = 0) {
        // Inside the fixture and its tests, Card names this method, so the class has to be written
        // cv::Card.
        return Place<cv::Card, SceneCard>(GameElementType::Cards, id, at, yaw);
    }
    // Drags the element to where it is and drops it there, its trigger finding the neighbour.
    void Drop(SceneElement& dropped, SceneElement& neighbour) {
        // The order matters. Take starts the drag with no offset, the physics is told that the
        // trigger overlaps the neighbour's collider, and one frame as long as a fixed step lets
        // the detector notice it. StopMove then ends the drag and does the aligning with what was
        // found.
        dropped.Take(Vec3(0), Vec3(0));
        physics->SetInside(*dropped.View()->CollisionDetector()->GetGameObject()->GetComponent<Collider>(),
                           *neighbour.View()->Collider());
        RunFrames(1, Runtime::Instance().FixedDeltaTime());
        dropped.StopMove();
    }
    static Vec3 Where(const SceneElement& element) { return element.CachedTransform().Position(); }
    static float Yaw(const SceneElement& element) { return element.CachedTransform().EulerAngles().y; }
};

TEST_F(NeighbourAlignmentTest, ACardDroppedBesideAnEqualCardLinesUpWithIt) {
    struct Case {
        const char* Name;
        Vec3 At;
        float Yaw;
        Vec3 Expected;
        float ExpectedYaw;
    };
    // Beside each other, the centres end up half of both widths apart: 4.2 becomes 6, and the
    // small offset of 0.9 in depth goes to 0. Ahead works the same way with the depths, 5.94
    // becoming 9. An overlap by half, at 3, is too deep to be pulled anywhere. The yaw goes to the
    // nearest quarter turn: 44 to 0 and 46 to 90, where half a width and half a depth add up to
    // 7.5. The ties 45 and 135 are 0.5 and 1.5 quarters and go to 0 and 2.
    const Case cases[] = {
        {"beside by 0.7 of a width, a little ahead", {0.7f * W, 0, 0.1f * V}, 0, {W, 0, 0}, 0},
        {"on the left, behind", {-0.8f * W, 0, -0.15f * V}, 0, {-W, 0, 0}, 0},
        {"ahead of it, a little aside", {0.1f * W, 0, 0.66f * V}, 0, {0, 0, V}, 0},
        {"overlapping by half", {0.5f * W, 0, 0}, 0, {0.5f * W, 0, 0}, 0},
        {"turned by 44", {0.7f * W, 0, 0}, 44, {W, 0, 0}, 0},
        // Crosswise, its width is measured along the neighbour's depth.
        {"turned by 46", {8, 0, 0}, 46, {(W + V) / 2, 0, 0}, 90},
        {"turned by 135: ties go to the even quarter", {7, 0, 0}, 135, {W, 0, 0}, 180},
        {"turned by 45", {7, 0, 0}, 45, {W, 0, 0}, 0},
    };
    int32_t id = 1;
    for (const auto& c : cases) {
        // Each case on a row of its own, 50 apart, so no case's cards touch another's.
        const int32_t anchorId = id++;
        const int32_t cardId = id++;
        const Vec3 row(0, 0, 50.0f * static_cast<float>(anchorId));
        auto* anchor = Card(anchorId, row);
        auto* card = Card(cardId, c.At + row, c.Yaw);
        // Taken before the drop, because aligning changes x and z but must leave the height alone.
        const float height = Where(*card).y;
        Drop(*card, *anchor);
        const Vec3 expected = c.Expected + row;
        EXPECT_TRUE(Approximately(Where(*card), Vec3(expected.x, height, expected.z)))
            << c.Name << ": " << Where(*card).x << ", " << Where(*card).z;
        // The degree added before wrapping and taken off afterwards keeps a tiny negative
        // difference near 0. Without it, -0.0001 would wrap to almost 360 and miss the tolerance.
        EXPECT_NEAR(WrapDegrees(Yaw(*card) - c.ExpectedYaw + 1) - 1, 0, 1e-3f) << c.Name;
        // The drop ends the detector's collecting of neighbours, also when nothing was aligned.
        EXPECT_FALSE(card->View()->CollisionDetector()->IsCollecting()) << c.Name;
    }
}

TEST_F(NeighbourAlignmentTest, ACardBesideATileStaysAndTilesAlignOnlyToTiles) {
    auto* tile = Place<Tile, SceneTile>(GameElementType::Tiles, 1, Vec3(0));
    auto* card = Card(2, Vec3(0.7f * W, 0, 0.1f * V));
    Drop(*card, *tile);
    // The place is the same as in the first case between two cards, where it does align, so the
    // kind of the neighbour makes the difference.
    EXPECT_TRUE(Approximately(Where(*card), Vec3(0.7f * W, 0, 0.1f * V)));
    EXPECT_FALSE(card->PlaySoundWasAlligned());

    // A tile beside a tile lines up edge to edge and centred.
    auto* other = Place<Tile, SceneTile>(GameElementType::Tiles, 3, Vec3(0.7f * W, 0, 0.1f * V));
    Drop(*other, *tile);
    EXPECT_TRUE(Approximately(Where(*other), Vec3(W, 0, 0)));
    EXPECT_TRUE(other->PlaySoundWasAlligned());
}

TEST_F(NeighbourAlignmentTest, ASmallCardIsMadeFlushWithALargeNeighboursEdgeAndASmallTileIsNot) {
    // 2 by 3 beside 6 by 9: edge to edge on x at 4; its far edge 0.5 short of the large one's.
    const Vec3 at(4.2f, 0, 2.5f);
    auto* large = Card(1, Vec3(0));
    auto* card = Place<cv::Card, SceneCard>(GameElementType::Cards, 2, at, 0, {2, 3, 0.03f});
    Drop(*card, *large);
    // On x, half of 6 plus half of 2 gives 4. On z, the far edges are at 4.5 for the large card
    // and at 2.5 + 1.5 = 4 for the small one, so it moves by 0.5 to z = 3 and both edges meet.
    EXPECT_TRUE(Approximately(Where(*card), Vec3(4, 0, 3))) << Where(*card).x << ", " << Where(*card).z;

    auto* tile = Place<Tile, SceneTile>(GameElementType::Tiles, 3, Vec3(0, 0, 40));
    auto* small = Place<Tile, SceneTile>(GameElementType::Tiles, 4, at + Vec3(0, 0, 40), 0, {2, 3, 0.03f});
    Drop(*small, *tile);
    // The tiles have the same sizes and offsets, 40 further along z. They meet edge to edge on x,
    // but z stays at 42.5.
    EXPECT_TRUE(Approximately(Where(*small), Vec3(4, 0, 42.5f))) << Where(*small).x << ", " << Where(*small).z;
}

TEST_F(NeighbourAlignmentTest, WithoutMagnetismOrASetupNothingLinesUp) {
    auto* anchor = Card(1, Vec3(0));
    auto* card = Card(2, Vec3(0.7f * W, 0, 0));
    // Only the dropped card loses its magnetism; the anchor's behaviour still allows it.
    card->DomainElement()->Behaviour()->AllowMagnetism = false;
    Drop(*card, *anchor);
    EXPECT_TRUE(Approximately(Where(*card), Vec3(0.7f * W, 0, 0)));
    card->DomainElement()->Behaviour()->AllowMagnetism = true;
    // The card has not moved and may align again, so the missing setup is now the only thing that
    // prevents it.
    Model::Instance().SetSetup(nullptr);
    Drop(*card, *anchor);
    EXPECT_TRUE(Approximately(Where(*card), Vec3(0.7f * W, 0, 0)));
}

TEST_F(NeighbourAlignmentTest, ACardBeingDroppedItselfIsNoNeighbour) {
    auto* anchor = Card(1, Vec3(0));
    // This flag marks the anchor as being dropped itself. Without it, the card would move to x = 6
    // as in the first case.
    anchor->SetPlaySoundOnDrop(true);
    auto* card = Card(2, Vec3(0.7f * W, 0, 0));
    Drop(*card, *anchor);
    EXPECT_TRUE(Approximately(Where(*card), Vec3(0.7f * W, 0, 0)));
}

TEST_F(NeighbourAlignmentTest, ATokenOnTheCardMovesAndTurnsWithIt) {
    auto* anchor = Card(1, Vec3(0));
    auto* card = Card(2, Vec3(0.7f * W, 0, 0), 10);
    auto* token = Build(DomainElement<Token>(FlatManifest(GameElementType::Tokens, {1, 1, 0.1f}), 3));
    // The token lies 1 aside and 2 ahead of the card's centre, so a turn of the card has to move
    // it as well as rotate it.
    const Vec3 onCard = Vec3(0.7f * W, 0.2f, 0) + Vec3(1, 0, 2);
    token->SyncPosition(onCard);
    // The scene answers from this map which elements lie on a card, so the token must be entered
    // before the drop.
    gameScene->LayingOn[card] = {token};
    // Measured in the card's own space before the drop, because the card's transform changes with
    // it.
    const Vec3 relative = card->CachedTransform().InverseTransformPoint(onCard);
    Drop(*card, *anchor);
    EXPECT_TRUE(Approximately(Where(*card), Vec3(W, 0, 0)));
    EXPECT_TRUE(Approximately(card->CachedTransform().InverseTransformPoint(Where(*token)), relative))
        << "at the same place on the card";
    // The card goes from yaw 10 to 0, and the token, which started at 0, follows to -10, read back
    // as 350.
    EXPECT_NEAR(token->CachedTransform().EulerAngles().y, 350, 1e-3f) << "turned by -10 with the card";
    EXPECT_NEAR(token->DomainElement()->State()->Position().X, Where(*token).x, 1e-3f) << "written to the model";
    EXPECT_NEAR(token->DomainElement()->State()->Position().Z, Where(*token).z, 1e-3f);
}

}  // namespace
}  // namespace cv
