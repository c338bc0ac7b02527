// Faces, flips, the selection display and the drop sound of scene elements.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/audio/SoundData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Tween.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "model/elements/Card.h"
#include "model/players/Seat.h"
#include "scene/ElementTestSupport.h"

namespace cv {
namespace {

using test::FlatManifest;

// The selection view of the tests: it keeps the colour each call asked for.
class RecordingSelectionView : public ElementSelectionView {
public:
    // Records the call and then passes it on, because the tests also check the real effect: the
    // selected state and whether the selection mesh is active.
    void SetSelection(bool isSelected, const Vec4& color) override {
        Calls.push_back({isSelected, color});
        ElementSelectionView::SetSelection(isSelected, color);
    }
    struct Call {
        bool Selected;
        Vec4 Color;
    };
    std::vector<Call> Calls;
};
using RecordingVisuals = test::Visuals<ElementHoverView, RecordingSelectionView>;

// The two turns of a flat element, in degrees. Card() lists them in this order, so bottom face 0
// is the unturned one and face 1 is half a turn about z.
const Vec3 FaceUp(0), FaceDown(0, 0, 180);

// Builds scene elements without the factory and gives them two faces and two sounds. The domain
// state is set first and the scene element is then told to sync or flip, as it reads the target
// face from the state.
class ElementFacesTest : public test::ElementFixture {
protected:
    SceneElement* Card(int32_t id = 1) {
        auto manifest = FlatManifest(GameElementType::Cards);
        auto sound = [](std::string clip, std::string event) {
            auto resource = std::make_shared<ResourceInfo>();
            resource->Id = std::move(clip);
            return SoundInfo{resource, std::move(event)};
        };
        // Each sound pairs a clip with an event name. The clip is what shows up in the audio log,
        // while the event name has to match a sound registered by the test.
        manifest->Sounds = std::vector<SoundInfo>{sound("card_put", "Put"), sound("card_join", "Join")};
        // Inside this fixture the plain name Card means this method, so the domain type needs its
        // namespace.
        auto* card = Build<SceneElement, ElementView, RecordingVisuals>(DomainElement<cv::Card>(manifest, id));
        card->SetFaces({FaceUp, FaceDown});
        return card;
    }
    static Transform& Container(SceneElement& element) { return *element.View()->MeshContainer(); }
    static Quat Turn(SceneElement& element) { return Container(element).LocalRotation(); }
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // above 0.9999 allows a difference of about 1.6 degrees.
    static bool Turned(const Quat& a, const Vec3& face) { return std::fabs(glm::dot(a, EulerToQuat(face))) > 0.9999f; }
    void SetFace(SceneElement& element, uint8_t face) { element.DomainElement()->State()->SetBottomFace(face); }
    // A static box of the table.
    Collider& Floor() {
        auto floor = GameObject::Create("floor");
        floor->SetLayer(Layers::Scene);
        auto box = floor->AddComponent<BoxCollider>();
        box->SetSize(Vec3(100, 1, 100));
        // The box is 1 high and its centre is at -0.5, so its upper side lies exactly at height 0.
        floor->GetTransform().SetLocalPosition(Vec3(0, -0.5f, 0));
        objects.push_back(floor);
        return *box;
    }
    // One contact with `other`, at a height relative to the element's collider centre.
    void Touch(SceneElement& element, Collider& other, float height) {
        // The height is measured from the collider's centre: a negative value is a contact on the
        // lower half, as in a landing, and a positive one is something touching from above.
        const Vec3 centre = element.View()->Collider()->WorldBounds().Center;
        physics->QueueCollision(*element.View()->Collider(), other,
                                {ContactPoint{centre + Vec3(0, height, 0), Vec3(0, 1, 0)}});
        // Running one frame of exactly the fixed time step delivers the queued contact before the
        // method returns.
        RunFrames(1, Runtime::Instance().FixedDeltaTime());
    }
    std::vector<std::string> OneShots() const {
        std::vector<std::string> shots;
        for (const auto& line : audioBackend->Lines())
            if (line.find("one-shot") != std::string::npos) shots.push_back(line);
        return shots;
    }
};

TEST_F(ElementFacesTest, TwoQuickFlipsEndAtRestOnTheSecondFace) {
    auto* card = Card();
    SetFace(*card, 1);
    card->Flip(false);
    // Six frames leave the first flip unfinished, so the second one starts while the mesh is in
    // the air and partly turned.
    RunFrames(6);
    EXPECT_GT(Container(*card).LocalPosition().y, 0) << "lifted while it turns";
    SetFace(*card, 0);
    card->Flip(false);
    RunFrames(9);
    EXPECT_NEAR(Container(*card).LocalPosition().y, glm::length(card->View()->Bounds()) / 2, 0.05f)
        << "the second lift from zero, half the diagonal up";
    // The mesh must come back to exactly zero with no tween left. A first flip that kept running
    // beside the second would show up in either check.
    RunFrames(15);
    EXPECT_EQ(Container(*card).LocalPosition(), Vec3(0));
    EXPECT_TRUE(Turned(Turn(*card), FaceUp));
    EXPECT_EQ(Tweens::RunningCount(), 0u);
}

TEST_F(ElementFacesTest, TheFlippingClientRunsPhysicsAgainForWhatTouchesTheElement) {
    auto* card = Card(1);
    auto* other = Card(2);
    gameScene->Touching = {other};
    // The client that did not start the flip is tried first. Nothing in the loop lowers the
    // physics flags, so after the other pass they could already be up.
    for (bool initiated : {false, true}) {
        SetFace(*card, initiated ? 0 : 1);
        card->Flip(initiated);
        RunFrames(20);
        EXPECT_EQ(card->RequirePhysicsUpdate(), initiated);
        EXPECT_EQ(other->RequirePhysicsUpdate(), initiated);
    }
}

TEST_F(ElementFacesTest, AFaceOutsideTheFaceTableLeavesTheMeshAsItIs) {
    auto* card = Card();
    SetFace(*card, 1);
    card->SyncFace();
    ASSERT_TRUE(Turned(Turn(*card), FaceDown));
    // Face 2 of a two-face element, as a peer's face or flip message may carry it.
    SetFace(*card, 2);
    card->SyncFace();
    EXPECT_TRUE(Turned(Turn(*card), FaceDown));
    card->Flip(false);
    RunFrames(30);
    EXPECT_TRUE(Turned(Turn(*card), FaceDown)) << "the flip skips its turn";
    EXPECT_EQ(Container(*card).LocalPosition(), Vec3(0));
}

TEST_F(ElementFacesTest, AFlipDiesWithItsElement) {
    auto* card = Card();
    SetFace(*card, 1);
    card->Flip(true);
    RunFrames(3);
    // The card was built last, so its object is at the back of the list. It is destroyed three
    // frames into the flip, and the tween must not outlive it.
    Scene::Current().DestroyImmediate(objects.back().get());
    RunFrames(30);
    EXPECT_EQ(Tweens::RunningCount(), 0u);
}

TEST_F(ElementFacesTest, TheSelectionShowsTheSelectingSeatsColourOrGrey) {
    auto& model = Model::Instance();
    // User 21 sits on the red seat. User 22, used in the cases below, gets no seat, which leads to
    // the grey fallback.
    model.AddSeat(1, SeatColor::Red, nullptr, nullptr, 0, 21);
    auto* card = Card();
    auto& selection = *dynamic_cast<RecordingSelectionView*>(card->Selection());
    struct Case {
        std::optional<int32_t> SelectedBy;
        bool Shown;
        Vec4 Color;
    };
    const Case cases[] = {
        {21, true, gameScene->GetColorById(static_cast<int32_t>(SeatColor::Red))},
        {22, true, Vec4(0.5f, 0.5f, 0.5f, 1)},  // a selector without a seat
        {std::nullopt, false, Vec4(0.5f, 0.5f, 0.5f, 1)},
    };
    for (const auto& c : cases) {
        card->DomainElement()->SetSelectedBy(c.SelectedBy);
        card->SyncSelection();
        ASSERT_FALSE(selection.Calls.empty());
        EXPECT_EQ(selection.Calls.back().Selected, c.Shown);
        EXPECT_EQ(selection.Calls.back().Color, c.Color);
        EXPECT_EQ(selection.IsSelected(), c.Shown);
        EXPECT_EQ(card->View()->SelectionMesh()->GetGameObject()->ActiveSelf(), c.Shown);
    }
    // The model is a shared instance, so the seat has to be removed or later tests would find it.
    model.Clear();
}

TEST_F(ElementFacesTest, ALandingAfterADropSoundsOnceByWhatItIsAndWhoDroppedIt) {
    audio->RegisterSound("Put", std::make_shared<SoundData>("Put", 0));
    audio->RegisterSound("Join", std::make_shared<SoundData>("Join", 0));
    Collider& floor = Floor();
    struct Case {
        const char* Name;
        bool Aligned;
        bool Network;
        bool Bag;
        std::string Sound;
    };
    // The aligned flag picks the join sound instead of the put sound. The network flag keeps the
    // clip and lowers the volume from 1 to 0.3. A bag uses a clip that is not among the card's
    // manifest sounds.
    const Case cases[] = {
        {"a card on the table", false, false, false, "SoundPlayer one-shot card_put 1"},
        {"a card snapped beside another", true, false, false, "SoundPlayer one-shot card_join 1"},
        {"another player's card", false, true, false, "SoundPlayer one-shot card_put 0.3"},
        {"a bag", false, false, true, "SoundPlayer one-shot bag_put_down 1"},
    };
    int32_t id = 1;
    for (const auto& c : cases) {
        auto* card = Card(id++);
        // The kind is changed on the manifest after the build, so the bag case differs from the
        // first one in nothing but its element type.
        if (c.Bag) card->DomainElement()->Manifest()->ElementType = GameElementType::Bags;
        card->SetPlaySoundOnDrop(true);
        card->SetPlaySoundWasAlligned(c.Aligned);
        card->SetPlaySoundNetworkEvent(c.Network);
        card->Fall();
        // The log is cleared after the fall begins, so what is counted comes from the contacts
        // alone.
        audioBackend->ClearLines();
        Touch(*card, floor, -0.01f);
        EXPECT_EQ(OneShots(), std::vector<std::string>{c.Sound}) << c.Name;
        EXPECT_FALSE(card->PlaySoundOnDrop() || card->PlaySoundWasAlligned() || card->PlaySoundNetworkEvent()) << c.Name;
        // The card is still falling, but the first landing used up the flags, so the same contact
        // again adds no second sound.
        Touch(*card, floor, -0.01f);
        EXPECT_EQ(OneShots().size(), 1u) << c.Name << ": once";
    }
}

TEST_F(ElementFacesTest, OnlyALandingFromAboveOnTheTableOrOnAnElementAtRestUsesTheSound) {
    audio->RegisterSound("Put", std::make_shared<SoundData>("Put", 0));
    Collider& floor = Floor();
    auto* card = Card(1);
    auto* falling = Card(2);
    // This element is never landed, so it stays in its fall and serves as the moving partner of
    // the contacts below.
    falling->Fall();
    card->SetPlaySoundOnDrop(true);
    card->Fall();

    // The contact is above the card's centre. It makes no sound and does not use up the pending
    // one, so a real landing can still be heard.
    Touch(*card, floor, 0.01f);
    EXPECT_TRUE(OneShots().empty()) << "something landing on it";
    EXPECT_TRUE(card->PlaySoundOnDrop());

    Touch(*card, *falling->View()->Collider(), -0.01f);
    EXPECT_TRUE(OneShots().empty()) << "an element still falling that it did not touch before";
    EXPECT_TRUE(card->PlaySoundOnDrop());

    // One it touched when its drag began counts, even while it moves.
    card->LastCollidedElements().push_back(Handle<SceneElement>(*falling));
    // The same contact was silent a moment ago. The remembered element makes it count, and the
    // list is emptied once the sound has played.
    Touch(*card, *falling->View()->Collider(), -0.01f);
    EXPECT_EQ(OneShots().size(), 1u);
    EXPECT_TRUE(card->LastCollidedElements().empty());

    // No sound for an element that is no longer falling; the sound stays due.
    card->SetPlaySoundOnDrop(true);
    card->StopFalling();
    Touch(*card, floor, -0.01f);
    // The log is never cleared in this test, so a count of 1 is the earlier landing and means that
    // this contact added nothing.
    EXPECT_EQ(OneShots().size(), 1u);
    EXPECT_TRUE(card->PlaySoundOnDrop());
}

}  // namespace
}  // namespace cv
