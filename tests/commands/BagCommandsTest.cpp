// Bags at an online table: putting in, taking out in order and at random, each saved, sent
// and applied by the other clients, through the scripted room and the recording web server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/frame/NotificationCode.h"
#include "support/OnlinePartyTest.h"
#include "commands/frame/ParameterCode.h"
#include "commands/container/PopElementsFromContainerAction.h"
#include "model/containers/Bag.h"
#include "model/elements/Card.h"
#include "model/elements/Dice.h"
#include "model/states/ElementStateInfo.h"
#include "model/ModelExtensions.h"
#include "model/players/Seat.h"
#include "support/PartyStateEntries.h"
#include "support/TestEvents.h"

namespace cv::test {
namespace {

using Ids = std::vector<int32_t>;
using Entry = PartyStateEntry;

constexpr int32_t kBag = 50;
const char* const kBagPosition = R"({"X":4.0,"Z":6.0})";
const char* const kBagRotation = R"({"Y":90.0})";

class BagCommandsTest : public OnlinePartyTest {
protected:
    std::shared_ptr<Bag> PlaceBag(const Ids& children, uint8_t bottomFace = 0) {
        auto bag = PlaceElement<Bag>(GameElementType::Bags, kBag);
        auto state = bag->ContainerState();
        state->SetBottomFace(bottomFace);
        state->SetPosition(Vector3(4, 0, 6));
        state->SetRotation(Vector3(0, 90, 0));
        state->SetElements(children);
        for (int32_t id : children)
            if (auto child = ModelExtensions::ElementById(&model, id)) child->State()->SetDeckId(kBag);
        return bag;
    }
    template <class T = Card>
    std::shared_ptr<T> Place(int32_t id, GameElementType type = GameElementType::Cards) {
        auto element = PlaceElement<T>(type, id);
        element->State()->SetPosition(Vector3(1, 0, 1));
        return element;
    }
    std::shared_ptr<Element> Get(int32_t id) { return ModelExtensions::ElementById(&model, id); }
    // The one message of that code this client sent: reliable, to the other players only.
    RoomTable OnlySent(NotificationCode code) {
        auto sent = room->SentWith(code);
        EXPECT_EQ(1u, sent.size());
        if (sent.empty()) return {};
        EXPECT_TRUE(sent[0].Reliable);
        EXPECT_FALSE(sent[0].SendAll);
        return sent[0].Data;
    }
    std::vector<std::vector<Entry>> Saves() {
        std::vector<std::vector<Entry>> entries;
        for (const auto& request : SavesAfterPump()) entries.push_back(PartyStateEntries(request.Body));
        return entries;
    }
    // The records of an element that left the bag, laid at the bag.
    static std::vector<Entry> Left(int32_t id) {
        return {{id, 4, "<none>"}, {id, 1, kBagPosition}, {id, 2, kBagRotation}};
    }

    EventTap tap{"Model.Container.Pushed", "Model.Container.Pop"};
};

TEST_F(BagCommandsTest, RandomDrawUsesTheInjectedSourceAndTheFilterAndSendsEveryIdRemoved) {
    for (int32_t id : {10, 11, 13}) Place(id);
    Place<Dice>(12, GameElementType::Dice);
    auto bag = PlaceBag({10, 11, 12, 13, 99});
    // The cards draw the keys 5, 1 and 3: the two lowest are taken.
    for (int32_t key : {5, 1, 3}) env.Random->Push(key);

    auto taken = bag->PopNFiltered(2, std::vector<GameElementType>{GameElementType::Cards});

    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ((Ids{11, 13}), *taken);
    EXPECT_EQ((Ids{10, 12, 99}), bag->Elements()) << "what stays keeps its order";
    for (int32_t id : {11, 13}) {
        auto state = Get(id)->State();
        EXPECT_FALSE(state->DeckId().has_value()) << id;
        EXPECT_EQ(Vector3(4, 0, 6), state->Position()) << id;
        EXPECT_EQ(Vector3(0, 90, 0), state->Rotation()) << id;
    }
    EXPECT_EQ((std::vector<std::string>{"Model.Container.Pop"}), tap.RaisedNames());
    RoomTable sent = OnlySent(NotificationCode::ContainerPop);
    EXPECT_EQ(kBag, *sent.Get<int32_t>(ParameterCode::Element));
    EXPECT_EQ((Ids{11, 13}), *sent.Get<Ids>(ParameterCode::DeckElements));
    std::vector<Entry> expected = {{kBag, 5, "[10,12,99]"}};
    for (int32_t id : {11, 13})
        for (const auto& entry : Left(id)) expected.push_back(entry);
    EXPECT_EQ((std::vector<std::vector<Entry>>{expected}), Saves());

    // Without a filter the child without an element is drawn too, and the others hear of it.
    room->ClearSent();
    for (int32_t key : {2, 1, 3}) env.Random->Push(key);
    taken = bag->PopN(2);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ((Ids{12, 10}), *taken);
    EXPECT_EQ((Ids{99}), bag->Elements());
    env.Random->Push(0);
    EXPECT_EQ((Ids{99}), bag->Pop());
    EXPECT_EQ((Ids{99}), *room->SentWith(NotificationCode::ContainerPop).back().Data.Get<Ids>(ParameterCode::DeckElements));

    // Nothing passes the filter: nothing is taken, saved or sent.
    Place(14);
    bag->Push({Get(14)});
    room->ClearSent();
    size_t saves = SavesAfterPump().size();
    EXPECT_EQ(std::nullopt, bag->PopNFiltered(1, std::vector<GameElementType>{GameElementType::Tokens}));
    EXPECT_TRUE(room->Sent().empty());
    EXPECT_EQ(saves, SavesAfterPump().size());
}

TEST_F(BagCommandsTest, PushAndOrderedPopSaveTheChildrenFirstAndTellTheOthers) {
    for (uint8_t face : {0, 1}) {
        SCOPED_TRACE(face);
        model.ClearElements();
        room->ClearSent();
        const size_t before = Saves().size();
        Place(10);
        auto cards = std::vector<std::shared_ptr<Element>>{Place(11), Place(12)};
        auto bag = PlaceBag({10}, face);
        tap.TakeRaised();

        ASSERT_TRUE(bag->Push({cards[0], cards[1], cards[0], Get(10)}));

        const Ids children = face == 0 ? Ids{10, 11, 12} : Ids{11, 12, 10};
        EXPECT_EQ(children, bag->Elements());
        for (const auto& card : cards) {
            EXPECT_EQ(kBag, card->State()->DeckId());
            EXPECT_EQ(Vector3(4, 0, 6), card->State()->Position());
        }
        EXPECT_EQ((std::vector<std::string>{"Model.Container.Pushed"}), tap.RaisedNames());
        RoomTable sent = OnlySent(NotificationCode::ContainerPush);
        EXPECT_EQ(kBag, *sent.Get<int32_t>(ParameterCode::Element));
        EXPECT_EQ((Ids{11, 12}), *sent.Get<Ids>(ParameterCode::DeckElements));
        EXPECT_EQ(face, *sent.Get<uint8_t>(ParameterCode::BottomFace));
        std::vector<Entry> pushed = {{kBag, 5, face == 0 ? "[10,11,12]" : "[11,12,10]"}};
        for (int32_t id : {11, 12})
            for (const Entry& entry : std::vector<Entry>{{id, 4, "50"}, {id, 1, kBagPosition}, {id, 2, kBagRotation}})
                pushed.push_back(entry);
        auto saves = Saves();
        ASSERT_EQ(before + 1, saves.size());
        EXPECT_EQ(pushed, saves.back());

        // The ordered pop takes from the top: the last child while the face is 0.
        PopElementsFromContainerAction pop(bag, 0);
        pop.Execute();
        const int32_t top = face == 0 ? 12 : 11;
        EXPECT_EQ((Ids{top}), pop.Popped);
        EXPECT_EQ((Ids{top}), *room->SentWith(NotificationCode::ContainerPop).at(0).Data.Get<Ids>(ParameterCode::DeckElements));
        saves = Saves();
        ASSERT_EQ(before + 2, saves.size());
        EXPECT_EQ(Left(top), std::vector<Entry>(saves.back().begin() + 1, saves.back().end()));
    }
}

TEST_F(BagCommandsTest, APopMadeBeforeThePeersTakeTakesOnlyWhatIsLeft) {
    Place(10);
    Place(11);
    Place(12);
    auto bag = PlaceBag({10, 11, 12});
    PopElementsFromContainerAction pop(bag, 3);
    // A peer's take lands between the command's making and its run.
    bag->ContainerState()->SetElements({10});
    pop.Execute();
    EXPECT_EQ((Ids{10}), pop.Popped);
    EXPECT_TRUE(bag->Elements().empty());
    EXPECT_EQ((Ids{10}), *OnlySent(NotificationCode::ContainerPop).Get<Ids>(ParameterCode::DeckElements));

    bag->ContainerState()->SetElements({});
    room->ClearSent();
    pop.Execute();
    EXPECT_TRUE(room->SentWith(NotificationCode::ContainerPop).empty());
}

TEST_F(BagCommandsTest, ReceivedPushAndPopChangeTheChildrenAndPoses) {
    Place(10);
    auto card = Place(11);
    auto bag = PlaceBag({10});
    auto push = [&](const Ids& ids, uint8_t face) {
        peer->Send(NotificationCode::ContainerPush, {{ParameterCode::Element, RoomValue(kBag)},
                                                     {ParameterCode::DeckElements, RoomValue(ids)},
                                                     {ParameterCode::BottomFace, RoomValue(face)}});
    };

    // The sender's face puts the new ids at the start; ids inside already are skipped.
    push({11, 10, 77, 11}, 1);
    EXPECT_EQ((Ids{11, 77, 10}), bag->Elements());
    EXPECT_EQ(kBag, card->State()->DeckId());
    EXPECT_EQ(Vector3(0, 90, 0), card->State()->Rotation());
    EXPECT_EQ(Vector3(1, 0, 1), card->State()->Position()) << "the pushed element keeps its position here";
    auto events = tap.DrainQueued();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ("Model.Container.Pushed", events[0]->Name());
    EXPECT_EQ(peer->User(), events[0]->InitiatedBy());

    // A push of ids already inside changes nothing.
    card->State()->SetRotation(Vector3(0, 0, 0));
    push({11, 77}, 0);
    EXPECT_EQ((Ids{11, 77, 10}), bag->Elements());
    EXPECT_EQ(Vector3(0, 0, 0), card->State()->Rotation());
    EXPECT_TRUE(tap.QueuedNames().empty());

    // A pop removes every occurrence and lays the named elements at the bag.
    bag->ContainerState()->SetElements({11, 77, 10, 11});
    peer->Send(NotificationCode::ContainerPop,
               {{ParameterCode::Element, RoomValue(kBag)}, {ParameterCode::DeckElements, RoomValue(Ids{11, 55})}});
    EXPECT_EQ((Ids{77, 10}), bag->Elements());
    EXPECT_FALSE(card->State()->DeckId().has_value());
    EXPECT_EQ(Vector3(4, 0, 6), card->State()->Position());
    EXPECT_EQ(Vector3(0, 90, 0), card->State()->Rotation());
    EXPECT_EQ((std::vector<std::string>{"Model.Container.Pop"}), tap.QueuedNames());

    // An unknown bag or no ids change nothing; a missing or mistyped key is a handling error.
    peer->Send(NotificationCode::ContainerPop,
               {{ParameterCode::Element, RoomValue(int32_t{51})}, {ParameterCode::DeckElements, RoomValue(Ids{10})}});
    peer->Send(NotificationCode::ContainerPop, {{ParameterCode::Element, RoomValue(kBag)}});
    push({}, 0);
    EXPECT_EQ((Ids{77, 10}), bag->Elements());
    for (const RoomTable& bad :
         {RoomTable{{ParameterCode::Element, RoomValue(kBag)}, {ParameterCode::DeckElements, RoomValue(Ids{12})}},
          RoomTable{{ParameterCode::Element, RoomValue(int64_t{kBag})}, {ParameterCode::DeckElements, RoomValue(Ids{12})},
                    {ParameterCode::BottomFace, RoomValue(uint8_t{0})}}}) {
        env.Logger->Clear();
        peer->Send(NotificationCode::ContainerPush, bad);
        EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "Room message 36 (ContainerPush) could not be handled"));
    }
    EXPECT_EQ((Ids{77, 10}), bag->Elements());
    EXPECT_TRUE(tap.QueuedNames().empty());
    EXPECT_TRUE(room->Sent().empty()) << "received bag messages are not passed on";
}

}  // namespace
// A received push or pop is checked against its sender as the local commands check their
// player: a bag another player holds opens for nobody else, and a push takes in only what the
// pusher may let go of: no element that another player holds, has selected or keeps in its
// hand, and no locked one. Selecting the bag does not close it to others.
TEST_F(BagCommandsTest, AReceivedPushOrPopLeavesAnotherPlayersElementsAlone) {
    model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, thirdId);
    auto bag = PlaceBag({});
    for (int32_t id : {10, 11, 12, 13, 14, 15}) Place(id);
    Get(11)->SetControlledBy(thirdId);
    Get(12)->SetSelectedBy(thirdId);
    Get(13)->State()->SetSeat(2);
    Get(14)->State()->SetLocked(true);
    Get(15)->SetSelectedBy(peerId);
    auto push = [&](const Ids& ids) {
        peer->Send(NotificationCode::ContainerPush, {{ParameterCode::Element, RoomValue(kBag)},
                                                     {ParameterCode::DeckElements, RoomValue(ids)},
                                                     {ParameterCode::BottomFace, RoomValue(uint8_t{0})}});
    };
    auto pop = [&](const Ids& ids) {
        peer->Send(NotificationCode::ContainerPop,
                   {{ParameterCode::Element, RoomValue(kBag)}, {ParameterCode::DeckElements, RoomValue(ids)}});
    };

    bag->SetSelectedBy(thirdId);
    push({10, 11, 12, 13, 14, 15});
    EXPECT_EQ((Ids{10, 15}), bag->Elements());
    for (int32_t id : {11, 12, 13, 14}) {
        EXPECT_FALSE(Get(id)->State()->DeckId().has_value()) << id;
        EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "element '" + std::to_string(id) + "' left alone")) << id;
    }
    pop({10});
    EXPECT_EQ((Ids{15}), bag->Elements());

    // Held by another player, the bag takes nothing in and gives nothing out.
    bag->SetControlledBy(thirdId);
    push({10});
    pop({15});
    EXPECT_EQ((Ids{15}), bag->Elements());
    EXPECT_EQ(kBag, Get(15)->State()->DeckId());
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Warn, "element '50' left alone: it is held by player 9"));
}

}  // namespace cv::test
