// The master's whole-table sync and the host's table settings, sent and received through the
// scripted room.
#include <gtest/gtest.h>

#include "support/OnlinePartyTest.h"
#include "commands/frame/NotificationCode.h"
#include "commands/frame/ParameterCode.h"
#include "commands/table/SyncTableAction.h"
#include "model/elements/Card.h"
#include "model/states/ElementStateInfo.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "service/records/BehaviourInfo.h"
#include "service/records/ManifestInfo.h"

namespace cv::test {
namespace {

using Floats = std::vector<float>;
using Ints = std::vector<int32_t>;

// The online party of the command tests; the peer (player 8) is the room's master and the
// table's host, the third player is neither.
class TableSyncTest : public OnlinePartyTest {
protected:
    // Master and host are the same peer, so its messages pass both sender checks and those of the
    // third player fail both. The setup has to exist before any settings arrive, because the table
    // settings are stored in it.
    void SetUp() override {
        OnlinePartyTest::SetUp();
        model.SetSetup(std::make_shared<Model::SetupInfo>());
        model.SetHostUserId(peerId);
        master = peer;
        other = third;
        master->User()->SetIsMaster(true);
        for (int32_t id : {1, 2, 3}) Place(id);
        // Placing the cards may queue events; dropping them here lets the tests count just what
        // their own messages cause.
        tap.DrainQueued();
    }

    // The changes are accepted right after placing. Otherwise the new cards would count as changed
    // and the first sync would send them.
    void Place(int32_t id) { PlaceElement<Card>(GameElementType::Cards, id)->State()->AcceptChanges(); }
    // The result is dereferenced without a check, so the id must be one of the placed cards.
    ElementStateInfo& State(int32_t id) { return *model.LastElementById(id)->State(); }

    const ScriptedRoom::Peer* master = nullptr;
    const ScriptedRoom::Peer* other = nullptr;
    EventTap tap{"Model.Element.Synced", "Model.TableSettingsSet"};
};

TEST_F(TableSyncTest, TheChangedElementsAreSentOnceAndTheirChangesAccepted) {
    // With nothing changed no message goes out, not even one with empty arrays.
    SyncTableAction(&model).Execute();
    EXPECT_TRUE(room->SentWith(NotificationCode::TableSynced).empty());

    // Cards 1 and 3 are changed in different fields and card 2 is left alone, so the message must
    // hold ids 1 and 3 with full data for both.
    State(1).SetPosition(Vector3(1, 2, 3));
    State(3).SetDeckId(12);
    State(3).SetLocked(true);
    SyncTableAction(&model).Execute();
    auto sent = room->SentWith(NotificationCode::TableSynced);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].Reliable);
    EXPECT_FALSE(sent[0].SendAll);
    const auto& data = sent[0].Data;
    // The arrays run parallel to the id list with a fixed number of slots per element: three
    // floats for position and for rotation, one byte for the bottom face, two flags and two deck
    // numbers. Card 3 is at index 1, so its flags start at slot 2 and its deck id 12 is also at
    // slot 2.
    EXPECT_EQ(*data.Find(ParameterCode::Element)->As<Ints>(), (Ints{1, 3}));
    EXPECT_EQ(*data.Find(ParameterCode::Position)->As<Floats>(), (Floats{1, 2, 3, 0, 0, 0}));
    EXPECT_EQ(data.Find(ParameterCode::Rotation)->As<Floats>()->size(), 6u);
    EXPECT_EQ(data.Find(ParameterCode::BottomFace)->As<std::vector<uint8_t>>()->size(), 2u);
    EXPECT_EQ(*data.Find(ParameterCode::Locked)->As<std::vector<bool>>(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(*data.Find(ParameterCode::DeckElements)->As<Ints>(), (Ints{0, 0, 12, 0}));
    EXPECT_FALSE(State(1).HasChanges());
    EXPECT_FALSE(State(3).HasChanges());

    room->ClearSent();
    // Sending has accepted the changes, so a second run finds nothing new to send.
    SyncTableAction(&model).Execute();
    EXPECT_TRUE(room->SentWith(NotificationCode::TableSynced).empty());
}

TEST_F(TableSyncTest, ASyncFromTheMasterIsAppliedAndOneFromAnotherPlayerIgnored) {
    // Card 2 gets a seat first so that its removal can be seen: the zeros sent for it in the deck
    // array must clear it.
    State(2).SetSeat(1);
    // Two elements, an unknown id between them; the position array reaches the first only.
    RoomTable sync{{ParameterCode::Element, RoomValue(Ints{1, 99, 2})},
                   {ParameterCode::Position, RoomValue(Floats{5, 6, 7, 8})},
                   {ParameterCode::Rotation, RoomValue(Floats{0, 90, 0, 0, 0, 0, 0, 0, 0})},
                   {ParameterCode::BottomFace, RoomValue(std::vector<uint8_t>{1, 0, 2})},
                   {ParameterCode::Locked, RoomValue(std::vector<bool>{true, true, false, false, true, false})},
                   {ParameterCode::DeckElements, RoomValue(Ints{12, 0, 0, 0, 0, 0})}};

    // The identical message is sent first by the wrong player. Bottom face 1 is in it for card 1,
    // so the 0 below shows that nothing was applied.
    other->Send(NotificationCode::TableSynced, sync);
    EXPECT_TRUE(tap.QueuedNames().empty());
    EXPECT_EQ(State(1).BottomFace(), 0);
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "the sender is not the room's master"));

    master->Send(NotificationCode::TableSynced, sync);
    auto events = tap.DrainQueued();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->InitiatedBy(), master->User());
    // The cast is unchecked and relies on the queued event being the sync event; the tap also
    // listens for the settings event, which has other contents.
    auto synced = std::static_pointer_cast<Model::Events::ElementsSyncedEvent>(events[0])->Args();
    // The unknown id 99 is skipped but still uses up its slots. Card 2 therefore reads from index
    // 2: bottom face 2 and the flag pair true, false.
    ASSERT_EQ(synced.size(), 2u);
    EXPECT_EQ(synced[0]->Id(), 1);
    EXPECT_EQ(synced[1]->Id(), 2);
    EXPECT_FLOAT_EQ(State(1).Position().X, 5);
    EXPECT_FLOAT_EQ(State(1).Rotation().Y, 90);
    EXPECT_EQ(State(1).BottomFace(), 1);
    EXPECT_TRUE(State(1).Locked());
    EXPECT_TRUE(State(1).SimulatePhysics());
    EXPECT_EQ(State(1).DeckId(), 12);
    EXPECT_FALSE(State(1).Seat());
    // Card 2 would need floats 6 to 8, but four were sent, so its position stays as it was while
    // its other fields are still applied.
    EXPECT_FLOAT_EQ(State(2).Position().X, 0);  // short position array
    EXPECT_EQ(State(2).BottomFace(), 2);
    EXPECT_TRUE(State(2).Locked());
    EXPECT_FALSE(State(2).Seat());
}

TEST_F(TableSyncTest, TableSettingsAreTakenFromTheHostOnly) {
    const RoomTable settings{{ParameterCode::Value, RoomValue(std::string(R"({"AllowManageParty":true})"))}};
    other->Send(NotificationCode::TableSettingsSet, settings);
    EXPECT_FALSE(model.Setup()->TableSettings);
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "the sender is not the table's host"));

    // An empty value raises no event from either sender: the third player is refused as before,
    // and the host's message carries nothing to read.
    other->Send(NotificationCode::TableSettingsSet, {{ParameterCode::Value, RoomValue(std::string())}});
    master->Send(NotificationCode::TableSettingsSet, {{ParameterCode::Value, RoomValue(std::string())}});
    EXPECT_TRUE(tap.QueuedNames().empty());

    // The value is JSON text that becomes the setup's TableSettings. One event is queued, which
    // also shows that the earlier messages left none behind.
    master->Send(NotificationCode::TableSettingsSet, settings);
    ASSERT_TRUE(model.Setup()->TableSettings);
    EXPECT_TRUE(model.Setup()->TableSettings->AllowManageParty);
    EXPECT_EQ(tap.QueuedNames(), (std::vector<std::string>{"Model.TableSettingsSet"}));
}

}  // namespace
}  // namespace cv::test
