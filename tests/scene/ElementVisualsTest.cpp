// The highlight, hover and selection looks of scene elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "model/Config.h"
#include "model/containers/HiddenArea.h"
#include "model/elements/Card.h"
#include "model/elements/Token.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "scene/ElementTestSupport.h"
#include "scene/view/HiddenAreaHoverView.h"
#include "scene/view/HiddenAreaSelectionView.h"
#include "service/records/BehaviourInfo.h"
#include "support/TestEvents.h"

namespace cv {
namespace {

using test::FlatManifest;

// Drives scene elements through highlight, hover and selection, and reads the outcome from the
// material colour, the selection mesh, the scene's list of announced selections, the drawn items
// or the queued animation events. Element builds the usual subject from a card, and RunFrames
// moves time on where a look changes late: hover and selection act within the call, while a drop
// target's highlight waits for frames. The play mode and the model mode live in singletons, so
// tests set them before the calls that depend on them and TearDown puts them back.
class ElementVisualsTest : public test::ElementFixture {
protected:
    void TearDown() override {
        // Both singletons outlive the fixture; without these resets a test that ends in Solo or
        // Setup would pass that mode on to the next one.
        Config::Instance().SetPlayMode(PlayMode::Online);
        Model::Instance().SetMode(ModelMode::Undefined);
        ElementFixture::TearDown();
    }
    // A card; as another kind it keeps the card's mesh.
    template <class Looks = test::Visuals<>>
    SceneElement* Element(int32_t id, GameElementType as = GameElementType::Cards) {
        auto* element = Build<SceneElement, ElementView, Looks>(DomainElement<Card>(FlatManifest(GameElementType::Cards), id));
        // The kind changes only after Build, so the mesh is made from a card's manifest while
        // later calls, such as the highlight with its delay per kind, see the new type.
        element->DomainElement()->Manifest()->ElementType = as;
        return element;
    }
    // Reads the material the renderer really draws with, so a look that changed only the view's
    // own records would not show up here.
    static Vec4 Tint(SceneElement& element) { return element.View()->Renderer()->SharedMaterial()->Color(); }
};

TEST_F(ElementVisualsTest, ADropTargetLightsUpAfterItsDelayAndGoesDarkAFrameAfterTheDragLeaves) {
    struct Case {
        GameElementType Type;
        int Before;  // frames of 0.1 s that stay dark
    };
    // Ids keep counting through the loop and the deck after it, so no two elements of the test
    // share one.
    int32_t id = 1;
    // A deck is still dark at 0.4 s and lit at 0.5 s; a card is still dark at 1.2 s and lit at 1.3
    // s. The delay is pinned between two frames, not to an exact time.
    for (const Case c : {Case{GameElementType::Decks, 4}, Case{GameElementType::Cards, 12}}) {
        auto* target = Element(id++, c.Type);
        const Vec4 normal = Tint(*target);
        auto& highlight = *target->Highlight();
        highlight.SetHighlight(true);
        RunFrames(c.Before, 0.1f);
        EXPECT_FALSE(highlight.IsHighlighted()) << int(c.Type);
        EXPECT_EQ(Tint(*target), normal);
        RunFrames(1, 0.1f);
        EXPECT_TRUE(highlight.IsHighlighted()) << int(c.Type);
        EXPECT_EQ(Tint(*target), ElementHighlightView::HighlightColor);

        // Leaving and coming back within the frame keeps it lit.
        highlight.SetHighlight(false);
        highlight.SetHighlight(true);
        // Going dark takes one frame, so two frames would reveal a switch-off still pending from
        // the brief leave.
        RunFrames(2);
        EXPECT_TRUE(highlight.IsHighlighted());
        // Leaving for good: dark one frame later.
        highlight.SetHighlight(false);
        // The call itself must not darken the target; only the next frame does, which is what lets
        // a return within the same frame cancel it.
        EXPECT_TRUE(highlight.IsHighlighted());
        RunFrames(1);
        EXPECT_FALSE(highlight.IsHighlighted());
        EXPECT_EQ(Tint(*target), normal);
    }
    // Passing over a deck for 0.4 s leaves it dark.
    auto* deck = Element(id++, GameElementType::Decks);
    deck->Highlight()->SetHighlight(true);
    RunFrames(4, 0.1f);
    deck->Highlight()->SetHighlight(false);
    // One more second is far beyond a deck's delay, so a countdown that survived the leave would
    // light the deck here.
    RunFrames(10, 0.1f);
    EXPECT_FALSE(deck->Highlight()->IsHighlighted());
}

TEST_F(ElementVisualsTest, AnImmediateHighlightLastsOneFrame) {
    auto* target = Element(1);
    // No frame runs between this call and the check, so the highlight has to skip the delay
    // altogether. As nothing renews it, the next frame ends it.
    target->Highlight()->SetHighlightImmediate();
    EXPECT_TRUE(target->Highlight()->IsHighlighted());
    RunFrames(1);
    EXPECT_FALSE(target->Highlight()->IsHighlighted());
}

TEST_F(ElementVisualsTest, HoverDarkensWhiteAndBrightensOtherColours) {
    struct Case {
        Vec4 Color;
        Vec4 Hovered;
    };
    // Opaque white loses 0.35 per channel and becomes 0.65. Any other colour gains 0.35 without
    // being capped at 1, so 0.9 becomes 1.25. White at alpha 0.5 counts as another colour and
    // rises to 1.35. Alpha stays as it was.
    const Case cases[] = {
        {Vec4(1), Vec4(0.65f, 0.65f, 0.65f, 1)},
        {Vec4(0.2f, 0.4f, 0.9f, 0.5f), Vec4(0.55f, 0.75f, 1.25f, 0.5f)},
        {Vec4(1, 1, 1, 0.5f), Vec4(1.35f, 1.35f, 1.35f, 0.5f)},
    };
    int32_t id = 1;
    for (const auto& c : cases) {
        auto* element = Element(id++);
        element->View()->SetColor(c.Color);
        element->Hover()->SetHover(true, false);
        EXPECT_TRUE(element->Hover()->IsHovered());
        EXPECT_TRUE(Approximately(Vec3(Tint(*element)), Vec3(c.Hovered)));
        // Alpha is compared exactly because hovering must not touch it, while the channels went
        // through an addition and may carry rounding.
        EXPECT_EQ(Tint(*element).a, c.Hovered.a);
        element->Hover()->SetHover(false, false);
        EXPECT_EQ(Tint(*element), element->View()->MainColor()) << "its own colour again";
    }
}

TEST_F(ElementVisualsTest, LockedOrUnselectableElementsKeepTheirLookUnlessForced) {
    auto* token = Build(DomainElement<Token>(FlatManifest(GameElementType::Tokens), 1));
    const Vec4 normal = Tint(*token);
    token->DomainElement()->State()->SetLocked(true);
    // The second argument is the force flag: without it the lock makes the call do nothing,
    // neither setting the state nor the colour.
    token->Hover()->SetHover(true, false);
    EXPECT_FALSE(token->Hover()->IsHovered());
    EXPECT_EQ(Tint(*token), normal);
    // Forced, as for an element that has just been locked.
    token->Hover()->SetHover(true, true);
    EXPECT_TRUE(token->Hover()->IsHovered());
    // The element is still locked, so taking the hover away is forced as well.
    token->Hover()->SetHover(false, true);
    EXPECT_EQ(Tint(*token), normal);

    Model::Instance().SetMode(ModelMode::Game);
    auto* card = Element(2);
    auto behaviour = std::make_shared<BehaviourInfo>();
    behaviour->AllowSelect = false;
    card->DomainElement()->SetBehaviour(behaviour);
    // Force gets past a lock but not past a behaviour that forbids selecting: the same forced call
    // that lit the locked token leaves this card alone.
    card->Hover()->SetHover(true, true);
    EXPECT_FALSE(card->Hover()->IsHovered());
}

TEST_F(ElementVisualsTest, TheSelectionGlowsInTheSeatColourAtFullBrightnessOrYellowOnOneDevice) {
    struct Case {
        PlayMode Mode;
        Vec4 Seat;
        Vec4 Glow;
        Vec4 Announced;
    };
    // Full brightness divides by the largest channel: 0.2, 0.1, 0.05 over 0.2 gives 1, 0.5, 0.25,
    // so the hue stays.
    const Vec4 dark(0.2f, 0.1f, 0.05f, 0.5f), bright(1, 0.5f, 0.25f, 1);
    // Glow is what the material shows, Announced what the scene is told. They differ when one
    // device is shared: the glow is the fixed local one, yet the announcement still carries the
    // brightened seat colour. Black has no largest channel to divide by and becomes white.
    const Case cases[] = {
        {PlayMode::Online, dark, bright, bright},
        {PlayMode::HotSeat, dark, ElementSelectionView::LocalPlayGlow, bright},
        {PlayMode::Solo, Vec4(0, 0, 0, 1), ElementSelectionView::LocalPlayGlow, Vec4(1)},
    };
    int32_t id = 1;
    for (const auto& c : cases) {
        Config::Instance().SetPlayMode(c.Mode);
        auto* element = Element(id++);
        element->Selection()->SetSelection(true, c.Seat);
        const auto& material = *element->View()->SelectionMaterial();
        EXPECT_TRUE(Approximately(Vec3(material.GetColor(ElementSelectionView::GlowColorProperty)), Vec3(c.Glow)));
        // The outline narrows as the element grows: a bounds diagonal of 10 gives 0.05. The clamp
        // holds it at 0.5 for diagonals below 1 and at 0.0025 for those above 200.
        EXPECT_NEAR(material.GetFloat(ElementSelectionView::OutlineProperty),
                    0.5f / std::clamp(glm::length(element->View()->Bounds()), 1.0f, 200.0f), 1e-6f);
        EXPECT_TRUE(element->View()->SelectionMesh()->GetGameObject()->ActiveSelf());
        // The list grows over the cases, so the newest entry is the one to check; back() on an
        // empty list would be undefined, hence the assertion first.
        ASSERT_FALSE(gameScene->Selected.empty());
        EXPECT_EQ(gameScene->Selected.back().Id, element->Id());
        EXPECT_TRUE(Approximately(Vec3(gameScene->Selected.back().Color), Vec3(c.Announced)));
        element->Selection()->SetSelection(false, c.Seat);
        EXPECT_FALSE(element->View()->SelectionMesh()->GetGameObject()->ActiveSelf());
    }
}

TEST_F(ElementVisualsTest, TheSelectionRimIsDrawnOnTheElementsOwnMeshAfterIt) {
    auto* element = Element(1);
    // Grown from the mesh's own scale, as a random piece sized by its description is.
    element->View()->MeshContainer()->SetLocalScale(Vec3(2, 1, 2));
    // Finds rims by their shader program in the first view. The pointers lead into the renderer's
    // own item list, so the search is repeated after each run of frames instead of keeping an old
    // result.
    auto rims = [&] {
        std::vector<const DrawItem*> found;
        for (const auto& item : renderer.Views()[0].Items)
            if (item.Material->GetShader().Program() == ShaderProgram::Outline) found.push_back(&item);
        return found;
    };
    RunFrames(1);
    ASSERT_EQ(1u, renderer.Views().size());
    EXPECT_TRUE(rims().empty()) << "no rim before the selection";

    // Online play makes the glow follow the seat colour, which the colour check below depends on.
    Config::Instance().SetPlayMode(PlayMode::Online);
    element->Selection()->SetSelection(true, Vec4(0, 0.5f, 0, 1));
    RunFrames(1);
    const auto found = rims();
    ASSERT_EQ(1u, found.size());
    const DrawItem& rim = *found[0];
    const auto& items = renderer.Views()[0].Items;
    const auto own = std::find_if(items.begin(), items.end(),
                                  [&](const DrawItem& item) { return item.Renderer == element->View()->Renderer(); });
    ASSERT_NE(own, items.end());
    // Both sides are positions in the same item array: the iterator's distance from the start, and
    // the rim's address less the array's.
    EXPECT_LT(own - items.begin(), &rim - items.data()) << "the rim after the element";
    EXPECT_EQ(own->Mesh, rim.Mesh);
    for (int column = 0; column < 4; ++column)
        EXPECT_TRUE(Approximately(Vec3(own->LocalToWorld[column]), Vec3(rim.LocalToWorld[column])))
            << "the rim lies on the element, at its scale (column " << column << ")";
    // A queue above the opaque limit places the rim behind the opaque items in drawing order.
    EXPECT_GT(rim.RenderQueue, Shader::OpaqueQueueLimit);
    // Seat green 0.5 is brightened to 1. The division is exact, so plain equality will do.
    EXPECT_EQ(Vec4(0, 1, 0, 1), rim.Material->GetColor(Shader::GlowColorProperty));
    EXPECT_GT(rim.Material->GetFloat(Shader::OutlineProperty), 0);
    EXPECT_GT(rim.Material->GetFloat(Shader::GlowPowerProperty), 0);

    element->Selection()->SetSelection(false, Vec4(0, 0.5f, 0, 1));
    RunFrames(1);
    EXPECT_TRUE(rims().empty()) << "no rim after the deselection";
}

TEST_F(ElementVisualsTest, ASeatsHiddenAreaShowsItsSeatColourWhileTheSetupIsEdited) {
    for (ModelMode mode : {ModelMode::Game, ModelMode::Setup}) {
        Model::Instance().SetMode(mode);
        // The mode's number doubles as the id, which keeps the two areas apart.
        auto area = DomainElement<HiddenArea>(FlatManifest(GameElementType::HiddenAreas), static_cast<int32_t>(mode));
        // The seat colour has to be in the state before Build, since no later call here asks for
        // the selection: building the element in Setup mode selects it.
        area->HiddenAreaState()->SetSeatColor(SeatColor::Red);
        auto* element = Build<SceneElement, ElementView, test::Visuals<HiddenAreaHoverView, HiddenAreaSelectionView>>(area);
        EXPECT_EQ(element->Selection()->IsSelected(), mode == ModelMode::Setup);
    }
    // One announcement from two areas: the one built in Game mode stayed silent.
    ASSERT_EQ(gameScene->Selected.size(), 1u);
    EXPECT_TRUE(Approximately(Vec3(gameScene->Selected[0].Color),
                              Vec3(ElementSelectionView::FullBrightness(gameScene->GetColorById(int32_t(SeatColor::Red))))));
}

TEST_F(ElementVisualsTest, ABagOpensUnderThePointerAndAsADropTargetUnlessSelected) {
    test::EventTap tap{"Model.Element.AnimationStateChanged"};
    auto* bag = Element<test::BagVisuals>(1, GameElementType::Bags);
    // Building the bag may queue events of its own; they are thrown away so the first check sees
    // the hover alone.
    tap.DrainQueued();
    // Each call empties the queue and returns the states since the last call, so every comparison
    // also proves that its step raised exactly one event. The cast relies on the tap listening to
    // this one event name.
    auto states = [&] {
        std::vector<ElementAnimationState> seen;
        for (const auto& event : tap.DrainQueued())
            seen.push_back(static_cast<Model::Events::ElementAnimationStateChangedEvent&>(*event).State);
        return seen;
    };
    using S = ElementAnimationState;
    bag->Hover()->SetHover(true, false);
    EXPECT_EQ(states(), std::vector<S>{S::Hover});
    // Selected while hovered: closed.
    bag->DomainElement()->SetSelectedBy(Model::Instance().CurrentPlayer()->Id());
    bag->Selection()->SetSelection(true, Vec4(1));
    EXPECT_EQ(states(), std::vector<S>{S::Default});
    // Deselected with the pointer still over it: open again.
    bag->DomainElement()->SetSelectedBy(std::nullopt);
    bag->Selection()->SetSelection(false, Vec4(1));
    EXPECT_EQ(states(), std::vector<S>{S::Hover});
    bag->Hover()->SetHover(false, false);
    EXPECT_EQ(states(), std::vector<S>{S::Default});
    EXPECT_TRUE(log->Contains(LogLevel::Debug, "Bag set hover: False"));

    // As a drop target it opens after 0.05 s, and closes a frame after the drag leaves.
    bag->Highlight()->SetHighlight(true);
    // Three frames of the default length have to cover the opening delay.
    RunFrames(3);
    EXPECT_EQ(states(), std::vector<S>{S::Hover});
    bag->Highlight()->SetHighlight(false);
    RunFrames(1);
    EXPECT_EQ(states(), std::vector<S>{S::Default});
}

}  // namespace
}  // namespace cv
