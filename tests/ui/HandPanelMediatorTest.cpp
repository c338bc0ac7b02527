// The hand panel's mediator on the real panel: the row follows the local seat's hand (not
// another seat's), leaving the seat empties it, hot-seat play fills it once on the turn notice,
// the add sound's count and spacing, the transfer debug lines, the keyboard locks it counts,
// and the relays between the panel and the table scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/ContextMenuData.h"
#include "core/RoutineRunner.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "support/HeardSounds.h"
#include "ui/HandFixture.h"
#include "ui/hand/HandPanelMediator.h"
#include "ui/menus/HandContextMenuInfo.h"

namespace cv::test {
namespace {

constexpr int32_t kMe = 1, kOther = 2;

class HandPanelMediatorTest : public HandFixture {
protected:
    void SetUp() override {
        HandFixture::SetUp();
        model.SetMode(ModelMode::Game);
        model.SetSetup(std::make_shared<Model::SetupInfo>());
        model.Setup()->AllowHand = true;
        model.UpdateCurrentPlayerId(kMe);
        model.JoinPlayer(kMe, "Me", "");
        model.JoinPlayer(kOther, "Other", "");
        model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, kMe)->Init();
        model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, kOther)->Init();
        model.UpdatePlayersSeats();
        injector.BindValue<IAudioManager>(sounds.Audio);
        runnerObject = GameObject::Create("routines");
        injector.BindValue<IRoutineRunner>(std::make_shared<RoutineRunner>(runnerObject));
    }
    void TearDown() override {
        if (mediator) mediator->OnRemove();
        mediator.reset();
        for (const auto& seat : model.Seats()) model.RemoveSeat(seat);
        model.ClearElements();
        Config::Instance().SetPlayMode(PlayMode::Online);
        HandFixture::TearDown();
    }
    void Register() {
        mediator = Injector::Construct<HandPanelMediator>(injector);
        mediator->SetView(*panel);
        mediator->OnRegister();
    }
    std::shared_ptr<Seat> SeatAt(int32_t position) {
        for (const auto& seat : model.Seats())
            if (seat->PositionNo() == position) return seat;
        return nullptr;
    }
    // A card in the model and in a seat's hand.
    std::shared_ptr<Card> InHand(int32_t position) {
        auto card = Held();
        model.AddElementInternal(card, nullptr);
        SeatAt(position)->AddElementsInternal(std::vector<std::shared_ptr<Element>>{card});
        return card;
    }
    std::vector<int32_t> RowIds() const {
        std::vector<int32_t> ids;
        for (const auto& view : panel->Elements) ids.push_back(view->GameElement->Id());
        return ids;
    }

    Model& model = Model::Instance();
    HeardSounds sounds;
    std::shared_ptr<GameObject> runnerObject;
    std::shared_ptr<HandPanelMediator> mediator;
};

TEST_F(HandPanelMediatorTest, TheRowFollowsTheLocalSeatsHandOnly) {
    auto mine = InHand(1);
    Register();
    EXPECT_EQ(RowIds(), std::vector<int32_t>{mine->Id()});
    auto theirs = InHand(2);
    mediator->SeatHandUpdatedSignal->Dispatch(SeatAt(2));
    EXPECT_EQ(RowIds(), std::vector<int32_t>{mine->Id()});
    auto second = InHand(1);
    mediator->SeatHandUpdatedSignal->Dispatch(SeatAt(1));
    auto ids = RowIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int32_t>{mine->Id(), second->Id()}));
    // Hiding the hand empties the row and leaves the model's hand alone.
    mediator->HideHandSignal->Dispatch();
    EXPECT_TRUE(panel->Elements.empty());
    EXPECT_EQ(SeatAt(1)->HandSize(), 2);
    (void)theirs;
}

TEST_F(HandPanelMediatorTest, LeavingTheSeatEmptiesTheRow) {
    InHand(1);
    Register();
    ASSERT_EQ(panel->Elements.size(), 1u);
    // A seat update while the player still sits changes nothing.
    mediator->SeatUpdatedSignal->Dispatch(SeatAt(2));
    EXPECT_EQ(panel->Elements.size(), 1u);
    SeatAt(1)->SetPlayerId(std::nullopt);
    model.UpdatePlayersSeats();
    mediator->SeatUpdatedSignal->Dispatch(SeatAt(1));
    EXPECT_TRUE(panel->Elements.empty());
    // And a refresh without a seat does the same.
    mediator->HideHandSignal->Dispatch();
    mediator->SeatsRefreshedSignal->Dispatch(&model);
    EXPECT_TRUE(panel->Elements.empty());
}

TEST_F(HandPanelMediatorTest, HotSeatRefreshEmptiesTheRowUntilTheTurnNoticeFillsItOnce) {
    Config::Instance().SetPlayMode(PlayMode::HotSeat);
    auto card = InHand(1);
    panel->SetVisible(false);
    Register();
    EXPECT_TRUE(panel->Elements.empty() || RowIds() == std::vector<int32_t>{card->Id()});
    mediator->SeatsRefreshedSignal->Dispatch(&model);
    EXPECT_TRUE(panel->Elements.empty());
    // The hand as it was at the refresh, whatever joins it later.
    InHand(1);
    mediator->ShowHandSignal->Dispatch();
    EXPECT_EQ(RowIds(), std::vector<int32_t>{card->Id()});
    EXPECT_TRUE(panel->IsVisible());
    mediator->HideHandSignal->Dispatch();
    mediator->ShowHandSignal->Dispatch();
    EXPECT_TRUE(panel->Elements.empty());
}

TEST_F(HandPanelMediatorTest, TheAddSoundPlaysOnceForOneAndThreeTimesForMore) {
    Register();
    sounds.Take();
    struct Case {
        int32_t Count;
        size_t Sounds;
    } cases[] = {{1, 1}, {2, 3}, {5, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Count);
        panel->PlayAddElemenSoundSignal.Dispatch(c.Count, {});
        // 0.3 s apart: never two within three frames of 0.1 s.
        auto heard = HearFrames(sounds, 12, 3);
        EXPECT_EQ(heard.Total, c.Sounds);
        EXPECT_TRUE(heard.Spaced);
    }
}

TEST_F(HandPanelMediatorTest, KeyboardLocksAreGivenBackOnUnhoverWhenThePictureGoesAndAtRemoval) {
    auto card = InHand(1);
    Register();
    ASSERT_EQ(panel->Elements.size(), 1u);
    // Hover and unhover balance.
    panel->OnFocusChangedSignal.Dispatch(true);
    EXPECT_FALSE(input->KeyboardActive());
    panel->OnFocusChangedSignal.Dispatch(false);
    EXPECT_TRUE(input->KeyboardActive());
    panel->OnFocusChangedSignal.Dispatch(false);  // an extra unhover takes nothing from others
    input->LockKeyboard();                        // someone else's lock
    // The hovered picture leaves the row (the hand empties) without an unhover.
    panel->Elements.front()->IsHovered = true;
    panel->OnFocusChangedSignal.Dispatch(true);
    EXPECT_EQ(mediator->KeyboardLocks(), 1);
    mediator->HideHandSignal->Dispatch();
    EXPECT_EQ(mediator->KeyboardLocks(), 0);
    EXPECT_FALSE(input->KeyboardActive());  // the other holder's lock stays
    input->UnlockKeyboard();
    EXPECT_TRUE(input->KeyboardActive());
    // A lock held at removal is given back.
    mediator->SeatHandUpdatedSignal->Dispatch(SeatAt(1));
    panel->OnFocusChangedSignal.Dispatch(true);
    mediator->OnRemove();
    EXPECT_TRUE(input->KeyboardActive());
    mediator.reset();
    (void)card;
}

TEST_F(HandPanelMediatorTest, TransferLinesBeginWithACommaAndNeedASeat) {
    Register();
    log->Clear();
    mediator->StartTransferSignal->Dispatch({12, 13});
    EXPECT_TRUE(log->ContainsAny("Handle drag to scene. Elements ids: , 12, 13"));
    mediator->TransferSignal->Dispatch({12});
    EXPECT_TRUE(log->ContainsAny("Handle drag release on scene. Elements ids: , 12"));
    SeatAt(1)->SetPlayerId(std::nullopt);
    model.UpdatePlayersSeats();
    mediator->StartTransferSignal->Dispatch({12});
    mediator->TransferSignal->Dispatch({12});
    panel->ElementsDraggedToHand.Dispatch({});
    EXPECT_TRUE(log->ContainsAny("Current seat is null, abort elements transfer start"));
    EXPECT_TRUE(log->ContainsAny("Current seat is null, abort elements transfer"));
    EXPECT_TRUE(log->ContainsAny("currentSeat is null, abort OnElementDraggedToHand"));
}

TEST_F(HandPanelMediatorTest, RelaysAndRequests) {
    Register();
    std::vector<std::string> heard;
    mediator->OnUIEnterSignal->AddListener([&] { heard.push_back("enter"); });
    mediator->OnUIOverSignal->AddListener([&](const std::vector<int32_t>& ids) { heard.push_back("over " + std::to_string(ids.size())); });
    mediator->OnUIOutSignal->AddListener([&](const std::vector<int32_t>& ids) { heard.push_back("out " + std::to_string(ids.size())); });
    std::shared_ptr<ContextMenuData> menu;
    mediator->ShowContextMenuSignal->AddListener([&](const std::shared_ptr<ContextMenuData>& data) { menu = data; });
    panel->NotifySceneElementEnteredUISignal.Dispatch();
    panel->NotifySceneElementDragOverUISignal.Dispatch({1, 2});
    panel->NotifySceneElementDragOutUISignal.Dispatch({3});
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "over 2", "out 1"}));
    panel->ElementContextMenuSignal.Dispatch();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->Target, ContextMenus::HandElementMenu);
    EXPECT_EQ(std::any_cast<HandContextMenuInfo>(menu->Context).HandView.get(), panel.get());
    // The interface setting leaves the hand as it is; its own signals show and hide it.
    panel->SetVisible(true);
    mediator->OnVisibilityChanged(false);
    EXPECT_TRUE(panel->IsVisible());
    mediator->SetHandVisibilitySignal->Dispatch(false);
    EXPECT_FALSE(panel->IsVisible());
    mediator->TriggerHandVisibility->Dispatch();
    EXPECT_TRUE(panel->IsVisible());
}

}  // namespace
}  // namespace cv::test
