// The hand row's states and drags with its mediator, at a running online table whose other
// clients are scripted: table cards dragged into the row become pictures that carry the drag
// and join the seat's hand at the insertion index; pictures dragged out go back to the table
// through the seat's transfers; a deck arrives as its cards; a refused deck goes back whole;
// pictures released over the table do not outlive the hand's next update; reordering, zoom,
// the refused-type lock and the forced release.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "commands/frame/NotificationCode.h"
#include "core/RoutineRunner.h"
#include "engine/scene/Layers.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/containers/Deck.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/states/ContainerStateInfo.h"
#include "model/states/ElementStateInfo.h"
#include "service/json/JsonConverterService.h"
#include "service/records/BehaviourInfo.h"
#include "support/HeardSounds.h"
#include "support/ScriptedRoom.h"
#include "ui/HandFixture.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/Button.h"
#include "engine/overlay/UICamera.h"
#include "ui/framework/OverlayUiHelper.h"
#include "ui/framework/DraggableElement.h"
#include "ui/hand/HandPanelMediator.h"

namespace cv::test {
namespace {

constexpr int32_t kMe = 1;
using Ids = std::vector<int32_t>;

class HandDragTest : public HandFixture {
protected:
    void SetUp() override {
        HandFixture::SetUp();
        Config::Instance().SetJsonConverter(std::make_shared<JsonConverterService>());
        model.SetMode(ModelMode::Game);
        model.SetSetup(std::make_shared<Model::SetupInfo>());
        model.Setup()->AllowHand = true;
        model.UpdateCurrentPlayerId(kMe);
        seat = model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, kMe);
        seat->Init();
        model.InitializeGame(nullptr, nullptr, nullptr, 1, GamePartyStatus::Playing, DateTime{}, {});
        room = std::make_unique<ScriptedRoom>(&model);
        model.UpdatePlayersSeats();
        injector.BindValue<IAudioManager>(sounds.Audio);
        runnerObject = GameObject::Create("routines");
        injector.BindValue<IRoutineRunner>(std::make_shared<RoutineRunner>(runnerObject));
        panel->SetFilter({GameElementType::Cards, GameElementType::Decks});
        mediator = Injector::Construct<HandPanelMediator>(injector);
        mediator->SetView(*panel);
        mediator->OnRegister();
        mediator->OnUIOverSignal->AddListener([this](const Ids& ids) { over = ids; });
        mediator->OnUIOutSignal->AddListener([this](const Ids& ids) { out = ids; });
    }
    void TearDown() override {
        mediator->OnRemove();
        mediator.reset();
        room.reset();
        for (const auto& s : model.Seats()) model.RemoveSeat(s);
        model.ClearElements();
        model.Clear();
        HandFixture::TearDown();
    }
    // A card of the model lying on the table.
    std::shared_ptr<Card> OnTableCard() {
        auto card = Held();
        model.AddElementInternal(card, nullptr);
        return card;
    }
    std::shared_ptr<Card> InHand() {
        auto card = OnTableCard();
        seat->AddElementsInternal(std::vector<std::shared_ptr<Element>>{card});
        return card;
    }
    // A deck on the table holding these cards, the last one on top.
    std::shared_ptr<Deck> DeckOf(const std::vector<std::shared_ptr<Card>>& cards) {
        auto deck = Held<Deck>(GameElementType::Decks);
        Ids members;
        for (const auto& card : cards) {
            members.push_back(card->Id());
            card->State()->SetDeckId(deck->Id());
        }
        deck->DeckState()->SetElements(members);
        model.AddElementInternal(deck, nullptr);
        return deck;
    }
    void ShowRow() {
        panel->UpdateHand(seat->Elements());
        Frame();
        Settle();
    }
    GameObject* SceneObjectOf(const std::shared_ptr<Element>& element) {
        return scene->GetById(element->Id())->GetGameObject();
    }
    // The table scene reports these elements moving over the hand's inner area.
    void DragIn(const std::vector<std::shared_ptr<Element>>& elements) {
        panel->OnInAreaDragOver(&SceneObjectOf(elements.front())->GetTransform());
        std::vector<SceneElement*> moving;
        for (const auto& element : elements) moving.push_back(scene->GetById(element->Id()));
        mediator->OnCurrentMovingElementsSignal->Dispatch(moving);
    }
    // Puts the pointer over where the row opens its gap at an index.
    void PointAtGap(int32_t index) {
        panel->UpdateDefaultPositions(panel->ElementSize.x);
        float x = panel->DefaultPositions.empty() ? 0 : panel->DefaultPositions[std::min<size_t>(index, panel->DefaultPositions.size() - 1)];
        if (index >= static_cast<int32_t>(panel->DefaultPositions.size())) x += 100;
        Vec3 world = container->GetTransform().TransformPoint(Vec3(x, 0, 0));
        scripted.MoveMouse(Vec2(UICamera::WorldToScreenPoint(OverlayUiHelper::RelativeCamera(), world)));
        Frame();
        panel->OnOutAreaDragOver(&panel->ElementsToDrag.front()->GetTransform());
    }
    void Release() { panel->ElementsToDrag.front()->OnElementDragEnd(nullptr); }
    static Ids IdsOf(const HandPanelView::Views& views) {
        Ids ids;
        for (const auto& view : views) ids.push_back(view->GameElement->Id());
        return ids;
    }
    static Ids IdsOf(const std::vector<std::shared_ptr<Element>>& elements) {
        Ids ids;
        for (const auto& element : elements) ids.push_back(element->Id());
        return ids;
    }
    static Ids Sorted(Ids ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    size_t SentCount(NotificationCode code) const { return room->SentWith(code).size(); }

    Model& model = Model::Instance();
    std::shared_ptr<Seat> seat;
    std::unique_ptr<ScriptedRoom> room;
    HeardSounds sounds;
    ScriptedInput scripted;
    std::shared_ptr<GameObject> runnerObject;
    std::shared_ptr<HandPanelMediator> mediator;
    Ids over, out;
};

// Two table cards dragged over the hand become selected pictures, the last one carrying the
// drag and the other following it; released, the seat takes them (message 26) at the gap
// under the pointer, and the add sound plays three times 0.3 s apart. Dragged back out, the
// table takes the drag over and the seat's transfers send messages 18 and 28.
TEST_F(HandDragTest, TableCardsJoinTheHandAtTheGapAndGoBackToTheTable) {
    auto a = InHand(), b = InHand();
    ShowRow();
    // The row's own order (a new picture joins its group before the group's last one).
    const Ids row = IdsOf(panel->Elements);
    auto c = OnTableCard(), d = OnTableCard();
    sounds.Take();

    DragIn({c, d});
    EXPECT_EQ(over, (Ids{c->Id(), d->Id()}));
    EXPECT_EQ(panel->CurrentState, HandPanelView::State::DragMode);
    EXPECT_TRUE(panel->IsHighlighted());
    ASSERT_EQ(IdsOf(panel->ElementsToDrag), (Ids{d->Id(), c->Id()}));
    EXPECT_EQ(IdsOf(panel->Elements), row);
    auto carrier = panel->ElementsToDrag[0];
    EXPECT_TRUE(carrier->GetGameObject()->GetComponent<DraggableElement>()->IsDragStarted());
    // The follower rides in the grid under the carrier, drawn below it.
    EXPECT_EQ(panel->ElementsToDrag[1]->GetGameObject()->Parent()->Parent(), carrier->GetGameObject());
    EXPECT_LT(panel->ElementsToDrag[1]->GetDepth(), carrier->GetDepth());

    PointAtGap(1);
    EXPECT_EQ(panel->DraggableInsertPosition, 1);
    Release();
    EXPECT_EQ(IdsOf(seat->Elements()), (Ids{a->Id(), b->Id(), d->Id(), c->Id()}));
    EXPECT_EQ(IdsOf(panel->Elements), (Ids{row[0], d->Id(), c->Id(), row[1]}));
    EXPECT_EQ(SentCount(NotificationCode::ElementsAddToSeat), 1u);
    EXPECT_EQ(panel->CurrentState, HandPanelView::State::Default);
    EXPECT_FALSE(panel->IsHighlighted());
    auto heard = HearFrames(sounds, 10, 3);
    EXPECT_EQ(heard.Total, 3u);
    EXPECT_TRUE(heard.Spaced);

    Settle();
    auto picture = panel->ViewOf(d.get());
    scripted.MoveMouse(Vec2(5, 5));
    Frame();
    picture->OnDragStart();
    EXPECT_EQ(IdsOf(panel->ElementsToDrag), (Ids{d->Id()}));
    panel->OnOutAreaDragOut(nullptr);
    EXPECT_EQ(out, (Ids{d->Id()}));
    EXPECT_TRUE(panel->ElementsToDrag.empty());
    Frame();
    EXPECT_TRUE(picture->IsDestroyed());
    mediator->StartTransferSignal->Dispatch(out);
    mediator->TransferSignal->Dispatch(out);
    EXPECT_EQ(SentCount(NotificationCode::ElementsStartTransferedToTable), 1u);
    EXPECT_EQ(SentCount(NotificationCode::ElementsTransferedToTable), 1u);
    EXPECT_EQ(IdsOf(seat->Elements()), (Ids{a->Id(), b->Id(), c->Id()}));
}

// A deck dropped on the hand arrives as its cards in the order the deck gives them up (the top
// card first), the deck itself staying out of the hand.
TEST_F(HandDragTest, ADeckArrivesAsItsCardsInPopOrder) {
    auto x = OnTableCard(), y = OnTableCard(), z = OnTableCard();
    auto deck = DeckOf({x, y, z});
    DragIn({deck});
    ASSERT_EQ(IdsOf(panel->ElementsToDrag), (Ids{deck->Id()}));
    Release();
    EXPECT_EQ(IdsOf(seat->Elements()), (Ids{z->Id(), y->Id(), x->Id()}));
    EXPECT_EQ(Sorted(IdsOf(panel->Elements)), (Ids{x->Id(), y->Id(), z->Id()}));
    EXPECT_TRUE(deck->Elements().empty());
    const auto hand = seat->Elements();
    EXPECT_EQ(std::count(hand.begin(), hand.end(), deck), 0);
}

// In a game, a deck holding a card that may not go to a hand may not either: moved over the
// hand it locks the row and turns it away, and no picture is made.
TEST_F(HandDragTest, ADeckWithARefusedCardLocksTheRow) {
    InHand();
    ShowRow();
    auto kept = OnTableCard();
    auto behaviour = std::make_shared<BehaviourInfo>();
    behaviour->AllowPutToHand = false;
    kept->SetBehaviour(behaviour);
    auto deck = DeckOf({OnTableCard(), kept});
    DragIn({deck});
    EXPECT_FALSE(deck->ConstBehaviour().AllowPutToHand);
    EXPECT_EQ(panel->CurrentState, HandPanelView::State::Locked);
    EXPECT_TRUE(panel->Elements[0]->IsHidden());
    EXPECT_TRUE(panel->ElementsToDrag.empty());
    EXPECT_TRUE(over.empty());
}

// A deck whose cards the seat refuses (here: a stale state has them in the hand already) goes
// back to the table whole: its cards back in it in their old order, their objects active, the
// deck shown again, and the table given the deck to drag on rather than loose cards.
TEST_F(HandDragTest, ARefusedDeckGetsItsCardsBackInTheirOldOrder) {
    auto x = InHand(), y = InHand();
    ShowRow();
    auto deck = DeckOf({x, y});
    DragIn({deck});
    deck->Hide(false);  // as the table scene hides what the hand takes over
    Release();
    EXPECT_EQ(deck->Elements(), (Ids{x->Id(), y->Id()}));
    EXPECT_TRUE(deck->IsVisible());
    EXPECT_TRUE(SceneObjectOf(x)->ActiveSelf());
    EXPECT_TRUE(SceneObjectOf(y)->ActiveSelf());
    EXPECT_EQ(out, (Ids{deck->Id()}));
    EXPECT_TRUE(panel->ElementsToDrag.empty());
    EXPECT_EQ(Sorted(IdsOf(panel->Elements)), Sorted(IdsOf(seat->Elements())));
}

// Pictures released over the table while the row was not dragging (it had been locked) wait
// for the transfer; the hand's next update destroys them.
TEST_F(HandDragTest, PicturesReleasedOverTheTableDieAtTheNextHandUpdate) {
    auto a = InHand(), b = InHand();
    ShowRow();
    auto picture = panel->ViewOf(a.get());
    picture->OnDragStart();
    panel->Lock();
    panel->OnOutAreaDragOut(nullptr);
    EXPECT_EQ(panel->CurrentState, HandPanelView::State::Default);
    picture->OnElementDragEnd(tableObjects.front().get());
    EXPECT_EQ(panel->ReleasedToTable().size(), 1u);
    std::vector<std::shared_ptr<Element>> moved{a};
    ASSERT_TRUE(seat->TransferToTable(&moved));
    panel->UpdateHand(seat->Elements());
    Frame();
    EXPECT_TRUE(picture->IsDestroyed());
    EXPECT_TRUE(panel->ReleasedToTable().empty());
    EXPECT_EQ(IdsOf(panel->Elements), (Ids{b->Id()}));
}

// Reordering: a picture dropped back over the hand goes to the gap; the seat's hand is not
// changed. An unselected picture dragged while two others are selected takes them along in
// row order, each trailing the one before.
TEST_F(HandDragTest, DroppingOverTheHandReordersTheRowOnly) {
    auto a = InHand(), b = InHand(), c = InHand(), d = InHand();
    ShowRow();
    panel->ViewOf(b.get())->IsSelected = true;
    panel->ViewOf(d.get())->IsSelected = true;
    auto picture = panel->ViewOf(c.get());
    picture->OnDragStart();
    ASSERT_EQ(IdsOf(panel->ElementsToDrag), (Ids{c->Id(), b->Id(), d->Id()}));
    EXPECT_GT(panel->ElementsToDrag[1]->GetDepth(), panel->ElementsToDrag[2]->GetDepth());
    EXPECT_EQ(IdsOf(panel->Elements), (Ids{a->Id()}));
    PointAtGap(0);
    Release();
    EXPECT_EQ(IdsOf(panel->Elements), (Ids{c->Id(), b->Id(), d->Id(), a->Id()}));
    EXPECT_EQ(IdsOf(seat->Elements()), (Ids{a->Id(), b->Id(), c->Id(), d->Id()}));
    EXPECT_EQ(SentCount(NotificationCode::ElementsAddToSeat), 0u);
    // A dropped picture takes no pointer input for a moment.
    EXPECT_FALSE(picture->ElementButton.lock()->Enabled());
    for (int i = 0; i < 3; ++i) Frame(0.1f);
    EXPECT_TRUE(picture->ElementButton.lock()->Enabled());
}

// A refused element type locks the row and turns it away until the drag leaves the hand; an
// empty filter refuses everything. The zoom locks the row and Z's release unlocks it; a zoom
// while dragging is ignored; a forced release outside a drag does nothing, during one it ends
// the drag and puts the pictures back.
TEST_F(HandDragTest, LocksZoomAndForcedRelease) {
    InHand();
    InHand();
    ShowRow();
    const Ids row = IdsOf(panel->Elements);
    auto counter = Held<Counter>(GameElementType::Counters);
    model.AddElementInternal(counter, nullptr);
    for (const auto& filter : {std::vector<GameElementType>{GameElementType::Cards}, std::vector<GameElementType>{}}) {
        SCOPED_TRACE(filter.size());
        panel->SetFilter(filter);
        DragIn({counter});
        EXPECT_EQ(panel->CurrentState, HandPanelView::State::Locked);
        EXPECT_FALSE(panel->ProcessSceneElement);
        EXPECT_TRUE(panel->Elements[0]->IsHidden());
        EXPECT_TRUE(panel->ElementsToDrag.empty());
        panel->OnOutAreaDragOut(nullptr);
        EXPECT_EQ(panel->CurrentState, HandPanelView::State::Default);
        EXPECT_FALSE(panel->Elements[0]->IsHidden());
    }

    std::vector<int32_t> zoomed;
    panel->ElementZoomRequestSignal.AddListener([&](const std::shared_ptr<Element>& e) { zoomed.push_back(e->Id()); });
    auto first = panel->Elements[0];
    panel->OnElementZoomRequest(first);
    EXPECT_EQ(panel->CurrentState, HandPanelView::State::Locked);
    EXPECT_EQ(panel->ZoomedElement(), first);
    panel->OnElementZoomRequest(panel->Elements[1]);
    panel->OnZoomEndRequest();
    EXPECT_EQ(panel->CurrentState, HandPanelView::State::Default);
    EXPECT_FALSE(panel->ZoomedElement());
    EXPECT_EQ(zoomed, (Ids{row[0]}));

    panel->ForceElementsRelease();
    EXPECT_EQ(IdsOf(panel->Elements), row);
    panel->Elements[1]->OnDragStart();
    panel->OnElementZoomRequest(panel->Elements[0]);
    EXPECT_TRUE(zoomed.size() == 1);
    panel->ForceElementsRelease();
    EXPECT_EQ(panel->CurrentState, HandPanelView::State::Default);
    EXPECT_TRUE(panel->ElementsToDrag.empty());
    EXPECT_EQ(IdsOf(panel->Elements), (Ids{row[1], row[0]}));

    // Nothing selected or hovered: randomising picks nothing and says nothing.
    bool randomised = false;
    panel->ElementRandomizeRequestSignal.AddListener([&](const auto&) { randomised = true; });
    panel->RandomizeActiveElements(panel->Elements[0]);
    EXPECT_FALSE(randomised);
}

}  // namespace
}  // namespace cv::test
