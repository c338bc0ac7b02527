// A deck stacked during play, settled by the room's master: as the requester with a scripted
// master, and as the master with a scripted requester, through the scripted room and the
// recording web server.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/frame/NotificationCode.h"
#include "support/OnlinePartyTest.h"
#include "commands/frame/ParameterCode.h"
#include "model/elements/Card.h"
#include "model/containers/Deck.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "support/PartyStateEntries.h"
#include "support/TestEvents.h"

namespace cv::test {
namespace {

using Ids = std::vector<int32_t>;
using Floats = std::vector<float>;
using Entry = PartyStateEntry;

constexpr const char* kCreatePath = "/api/tables/500/party/current/elements/create";
constexpr auto kCode = NotificationCode::MasterCreateDeck;

class DeckCreationTest : public OnlinePartyTest {
protected:
    void SetUp() override {
        OnlinePartyTest::SetUp();
        auto manifest = std::make_shared<ManifestInfo>();
        manifest->ElementId = 300;
        manifest->ElementType = GameElementType::Decks;
        model.SetDeckManifest(manifest);
    }

    std::shared_ptr<Card> AddCard(int32_t id) { return PlaceElement<Card>(GameElementType::Cards, id); }
    std::shared_ptr<Deck> DeckAt(int32_t id) { return ModelExtensions::ElementById<Deck>(&model, id); }
    bool Marked(int32_t id) { return ModelExtensions::ElementById(&model, id)->IsInTempDeck(); }
    std::optional<int32_t> DeckIdOf(int32_t id) { return ModelExtensions::ElementById(&model, id)->State()->DeckId(); }

    // The request a requester's client sends for its deck under `temporaryId`.
    static RoomTable Request(const Ids& ids, int32_t temporaryId, int32_t requester) {
        return {{ParameterCode::DeckElements, RoomValue(ids)},
                {ParameterCode::BottomFace, RoomValue(uint8_t{1})},
                {ParameterCode::Element, RoomValue(temporaryId)},
                {ParameterCode::Position, RoomValue(Floats{1, 0, 2})},
                {ParameterCode::Rotation, RoomValue(Floats{0, 90, 0})},
                {ParameterCode::Scale, RoomValue(Floats{1.5f, 1.5f, 1.5f})},
                {ParameterCode::ResolvedByMaster, RoomValue(false)},
                {ParameterCode::RequestingPlayer, RoomValue(requester)}};
    }
    // The master's answer to a request.
    static RoomTable Answer(RoomTable request, bool accepted, int32_t validId = 0) {
        request.Set(ParameterCode::ResolvedByMaster, RoomValue(true));
        request.Set(ParameterCode::AcceptedByMaster, RoomValue(accepted));
        if (accepted) request.Set(ParameterCode::GameElementId, RoomValue(validId));
        return request;
    }
    // The answers this client sent, once `count` of them went out.
    std::vector<ScriptedRoom::Message> AnswersAfterPump(size_t count = 1) {
        EXPECT_TRUE(PumpUntil([&] { return room->SentWith(kCode).size() >= count; }));
        return room->SentWith(kCode);
    }
    template <class E>
    std::shared_ptr<E> Last(const std::vector<std::shared_ptr<Event>>& events, std::string_view name) {
        std::shared_ptr<E> found;
        for (const auto& e : events)
            if (e->Name() == name) found = std::dynamic_pointer_cast<E>(e);
        return found;
    }

    EventTap tap{"Model.Element.Added", "Model.Element.Removed", "Model.Deck.Validated", "Model.Deck.Invalidated"};
};

TEST_F(DeckCreationTest, TheRequestersDeckTakesThePermanentIdOnlyFromTheMastersAnswer) {
    MakeMaster(peer->User());
    AddCard(12);
    AddCard(15);

    int32_t id = model.RequestCreateDeck({12, 15}, Vector3(1, 0, 2), Vector3(0, 90, 0), Vector3(1.5f, 1.5f, 1.5f), 1);

    ASSERT_LT(id, 0);
    auto deck = DeckAt(id);
    ASSERT_TRUE(deck) << "the deck is there at once, under its temporary id";
    EXPECT_EQ((Ids{12, 15}), deck->Elements());
    EXPECT_EQ(id, DeckIdOf(12));
    auto requests = room->SentWith(kCode);
    ASSERT_EQ(1u, requests.size());
    EXPECT_TRUE(requests[0].Reliable);
    EXPECT_TRUE(requests[0].SendAll);
    EXPECT_EQ(me, *requests[0].Data.Get<int32_t>(ParameterCode::RequestingPlayer));
    // Its own copy came back here, where nobody decides.
    EXPECT_FALSE(Marked(12));
    EXPECT_EQ(1u, room->Sent().size());
    tap.DrainQueued();

    // Only the master's acceptance counts.
    const RoomTable accepted = Answer(requests[0].Data, true, 90);
    third->Send(kCode, accepted);
    EXPECT_EQ(id, deck->Id());
    peer->Send(kCode, accepted);

    EXPECT_EQ(90, deck->Id());
    EXPECT_EQ(deck, DeckAt(90));
    EXPECT_EQ((Ids{12, 15}), deck->Elements());
    for (int32_t card : {12, 15}) EXPECT_EQ(90, DeckIdOf(card)) << card;
    auto events = tap.DrainQueued();
    EXPECT_EQ((std::vector<std::string>{"Model.Deck.Validated"}), EventTap::Names(events));
    auto validated = Last<Model::Events::DeckValidatedEvent>(events, "Model.Deck.Validated");
    ASSERT_TRUE(validated);
    EXPECT_EQ(id, validated->TemporaryId);
    EXPECT_TRUE(deck->CanPop());
    EXPECT_TRUE(SavesAfterPump().empty()) << "the master saves the new deck";
    EXPECT_EQ(0u, server.RequestCount());

    // A refusal removes the requester's next deck; its card comes back to the table.
    AddCard(20);
    room->ClearSent();
    int32_t refused = model.RequestCreateDeck({20}, std::nullopt, std::nullopt, std::nullopt, 0);
    ASSERT_TRUE(DeckAt(refused));
    tap.DrainQueued();
    peer->Send(kCode, Answer(room->SentWith(kCode)[0].Data, false));
    EXPECT_EQ(nullptr, DeckAt(refused));
    EXPECT_FALSE(DeckIdOf(20).has_value());
    EXPECT_FALSE(Marked(20));
    EXPECT_EQ((std::vector<std::string>{"Model.Deck.Invalidated", "Model.Element.Removed"}), tap.QueuedNames());
}

TEST_F(DeckCreationTest, TheMasterMarksTheCardsGetsTheIdAnswersSavesAndBuildsThePeersDeck) {
    MakeMaster(model.CurrentPlayer());
    server.Script(kCreatePath, ScriptedReply::Ok(R"({"Id":90})"));
    AddCard(12);
    AddCard(15)->State()->SetDeckId(-3);  // already in the requester's own temporary deck: passes
    AddCard(16);

    // 99 names no element here: skipped in the check, still listed in the save.
    peer->Send(kCode, Request({12, 15, 99}, -3, peerId));

    EXPECT_TRUE(Marked(12) && Marked(15)) << "pending while the id is requested";
    EXPECT_FALSE(Marked(16));
    EXPECT_TRUE(room->SentWith(kCode).empty());
    auto answers = AnswersAfterPump();
    ASSERT_EQ(1u, answers.size());
    EXPECT_TRUE(answers[0].Reliable);
    EXPECT_FALSE(answers[0].SendAll) << "the master applied its answer itself";
    const RoomTable& answer = answers[0].Data;
    EXPECT_TRUE(*answer.Get<bool>(ParameterCode::ResolvedByMaster));
    EXPECT_TRUE(*answer.Get<bool>(ParameterCode::AcceptedByMaster));
    EXPECT_EQ(90, *answer.Get<int32_t>(ParameterCode::GameElementId));
    EXPECT_EQ(peerId, *answer.Get<int32_t>(ParameterCode::RequestingPlayer));
    EXPECT_EQ(-3, *answer.Get<int32_t>(ParameterCode::Element));

    auto deck = DeckAt(90);
    ASSERT_TRUE(deck);
    EXPECT_EQ(-3, deck->TemporarlyId());
    EXPECT_EQ((Ids{12, 15}), deck->Elements());
    EXPECT_EQ(Vector3(1, 0, 2), deck->DeckState()->Position());
    EXPECT_EQ(1, deck->DeckState()->BottomFace());
    for (int32_t card : {12, 15}) {
        EXPECT_EQ(90, DeckIdOf(card)) << card;
        EXPECT_FALSE(Marked(card)) << card;
    }
    auto added = Last<Event>(tap.DrainQueued(), "Model.Element.Added");
    ASSERT_TRUE(added);
    EXPECT_EQ(peer->User(), added->InitiatedBy());

    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() >= 2; }));
    auto requests = server.Requests();
    EXPECT_EQ(kCreatePath, requests[0].Path);
    EXPECT_EQ("POST", requests[0].Method);
    auto saves = SavesAfterPump();
    ASSERT_EQ(1u, saves.size());
    const std::vector<Entry> expected = {
        {90, 1000, "300"}, {90, 1, R"({"X":1.0,"Z":2.0})"}, {90, 2, R"({"Y":90.0})"}, {90, 3, "1"},
        {90, 5, "[12,15,99]"}, {12, 4, "90"}, {15, 4, "90"}, {99, 4, "90"}, {12, 3, "1"}, {15, 3, "1"},
        {99, 3, "1"}, {12, 6, "null"}, {15, 6, "null"}, {99, 6, "null"},
    };
    EXPECT_EQ(expected, PartyStateEntries(saves[0].Body));

    // In the demo the master counts the id: one above the highest, no web request, no save.
    model.SetMode(ModelMode::Demo);
    AddCard(57);
    room->ClearSent();
    size_t before = server.RequestCount();
    peer->Send(kCode, Request({57}, -4, peerId));
    ASSERT_TRUE(DeckAt(91)) << "the highest id was 90";
    EXPECT_EQ((Ids{57}), DeckAt(91)->Elements());
    EXPECT_EQ(91, *room->SentWith(kCode)[0].Data.Get<int32_t>(ParameterCode::GameElementId));
    PumpFor(30);
    EXPECT_EQ(before, server.RequestCount());
}

TEST_F(DeckCreationTest, TheMasterRefusesAndLeavesNothingMarked) {
    MakeMaster(model.CurrentPlayer());
    struct Case {
        const char* name;
        std::function<void(Element&)> prepare;  // on card 15
        std::optional<ScriptedReply> reply;     // the create request's reply, when one is made
        bool stillMarked;                       // card 15's mark belongs to another request
    };
    const Case cases[] = {
        {"a card in another pending request", [](Element& e) { e.SetIsInTempDeck(true); }, std::nullopt, true},
        {"a card another player drags", [this](Element& e) { e.SetControlledBy(thirdId); }, std::nullopt, false},
        {"a card in another deck", [](Element& e) { e.State()->SetDeckId(40); }, std::nullopt, false},
        {"a failed create request", [](Element&) {}, ScriptedReply::WithStatus(500), false},
        {"an empty reply", [](Element&) {}, ScriptedReply::Ok(""), false},
        {"a reply that is no record", [](Element&) {}, ScriptedReply::Ok("[1,"), false},
    };
    int32_t temporaryId = -10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.ClearElements();
        room->ClearSent();
        AddCard(12);
        c.prepare(*AddCard(15));
        const size_t before = server.RequestsTo(kCreatePath).size();
        if (c.reply) server.Script(kCreatePath, *c.reply);

        peer->Send(kCode, Request({12, 15}, --temporaryId, peerId));

        auto answers = c.reply ? AnswersAfterPump() : room->SentWith(kCode);
        ASSERT_EQ(1u, answers.size());
        EXPECT_FALSE(answers[0].SendAll);
        EXPECT_FALSE(*answers[0].Data.Get<bool>(ParameterCode::AcceptedByMaster));
        EXPECT_FALSE(answers[0].Data.Find(ParameterCode::GameElementId));
        EXPECT_FALSE(Marked(12));
        EXPECT_EQ(c.stillMarked, Marked(15));
        EXPECT_EQ(before + (c.reply ? 1 : 0), server.RequestsTo(kCreatePath).size());
        EXPECT_EQ(nullptr, DeckAt(temporaryId));
        EXPECT_TRUE(SavesAfterPump().empty());
    }
}

TEST_F(DeckCreationTest, TheMastersOwnRequestTakesNoCardOfAPendingOneAndAFailedIdGivesItsCardsBack) {
    MakeMaster(model.CurrentPlayer());
    server.Script(kCreatePath, {ScriptedReply::Ok(R"({"Id":90})"), ScriptedReply::WithStatus(500)});
    AddCard(12);
    AddCard(15);
    peer->Send(kCode, Request({12}, -3, peerId));
    ASSERT_TRUE(Marked(12));
    tap.DrainQueued();

    // Card 12 waits for the peer's deck: this client's own request with it is refused at once.
    int32_t own = model.RequestCreateDeck({12, 15}, std::nullopt, std::nullopt, std::nullopt, 0);
    EXPECT_EQ(nullptr, DeckAt(own));
    EXPECT_FALSE(DeckIdOf(15).has_value());
    EXPECT_FALSE(DeckIdOf(12).has_value());
    EXPECT_TRUE(Marked(12)) << "still the peer's";
    EXPECT_EQ((std::vector<std::string>{"Model.Element.Added", "Model.Deck.Invalidated", "Model.Element.Removed"}),
              tap.QueuedNames());

    ASSERT_TRUE(PumpUntil([&] { return DeckAt(90) != nullptr; }));
    EXPECT_EQ((Ids{12}), DeckAt(90)->Elements());
    EXPECT_FALSE(Marked(12));

    // The id request of the next own deck fails: the deck is removed and its card is free.
    int32_t next = model.RequestCreateDeck({15}, std::nullopt, std::nullopt, std::nullopt, 0);
    ASSERT_TRUE(DeckAt(next));
    EXPECT_TRUE(Marked(15));
    ASSERT_TRUE(PumpUntil([&] { return DeckAt(next) == nullptr; }));
    EXPECT_FALSE(DeckIdOf(15).has_value());
    EXPECT_FALSE(Marked(15));
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "Failed to create new deck Id."));
}

TEST_F(DeckCreationTest, MalformedRequestsAreHandlingErrorsAndMarkNothing) {
    MakeMaster(model.CurrentPlayer());
    AddCard(12);
    RoomTable noFace = Request({12}, -3, peerId);
    noFace.Remove(ParameterCode::BottomFace);
    RoomTable wrongIds = Request({12}, -3, peerId);
    wrongIds.Set(ParameterCode::DeckElements, RoomValue(Floats{12}));
    RoomTable wrongVector = Request({12}, -3, peerId);
    wrongVector.Set(ParameterCode::Position, RoomValue(int32_t{1}));
    for (const RoomTable* bad : {&noFace, &wrongIds, &wrongVector}) {
        env.Logger->Clear();
        peer->Send(kCode, *bad);
        EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "Room message 43 (MasterCreateDeck) could not be handled"));
        EXPECT_FALSE(Marked(12));
    }
}

// A master that cannot settle a deck refuses it at once, so the requester's cards come back
// instead of staying hidden in a deck that never gets its id.
TEST_F(DeckCreationTest, AMasterThatCannotSettleADeckRefusesIt) {
    MakeMaster(model.CurrentPlayer());
    AddCard(12);
    struct Case {
        const char* Name;
        std::function<void()> Prepare;
        Ids Cards;
    };
    const Case cases[] = {
        {"a request that names no cards", [] {}, {}},
        {"a master without a table", [this] { model.SetContentId(std::nullopt); }, {12}},
        {"a mode that gives no deck ids", [this] { model.SetMode(ModelMode::Preview); }, {12}},
    };
    int32_t temporaryId = -10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        model.SetMode(ModelMode::Game);
        model.SetContentId(500);
        room->ClearSent();
        c.Prepare();
        peer->Send(kCode, Request(c.Cards, --temporaryId, peerId));
        auto answers = room->SentWith(kCode);
        ASSERT_EQ(1u, answers.size());
        EXPECT_EQ(Answer(Request(c.Cards, temporaryId, peerId), false), answers[0].Data);
        EXPECT_FALSE(Marked(12));
    }
    PumpFor(30);
    EXPECT_EQ(0u, server.RequestCount());
}

// A deck id that comes after this client stopped being the master is not used: the
// requester has asked the new master, so this client neither saves a deck nor keeps the cards
// marked.
TEST_F(DeckCreationTest, AnIdThatComesAfterTheRoleMovedOnIsNotUsed) {
    MakeMaster(model.CurrentPlayer());
    AddCard(12);
    ScriptedReply held = ScriptedReply::Ok(R"({"Id":90})");
    held.Hold = true;
    server.Script(kCreatePath, held);
    peer->Send(kCode, Request({12}, -3, peerId));
    ASSERT_TRUE(PumpUntil([&] { return server.RequestsTo(kCreatePath).size() == 1; }));
    ASSERT_TRUE(Marked(12));
    MakeMaster(third->User());
    server.ReleaseHeld();
    ASSERT_TRUE(PumpUntil([&] { return !Marked(12); }));
    EXPECT_TRUE(room->SentWith(kCode).empty());
    EXPECT_EQ(nullptr, DeckAt(90));
    EXPECT_TRUE(SavesAfterPump().empty());
}

// The master may leave (or stand up) while a deck waits for it: the requester sends its
// request again to the next master, or settles it itself when it became the master.
TEST_F(DeckCreationTest, ADeckWhoseMasterLeavesIsSettledByTheNextMaster) {
    AddCard(12);
    AddCard(15);
    model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, peerId);
    model.UpdatePlayersSeats();
    MakeMaster(peer->User());

    // This client, seated with the lowest actor number, becomes the master and settles it.
    server.Script(kCreatePath, ScriptedReply::Ok(R"({"Id":90})"));
    int32_t first = model.RequestCreateDeck({12}, std::nullopt, std::nullopt, std::nullopt, 0);
    ASSERT_EQ(1u, room->SentWith(kCode).size());
    model.LeavePlayer(peer->Actor());
    ASSERT_TRUE(model.CurrentPlayer()->IsMaster());
    ASSERT_TRUE(PumpUntil([&] { return DeckAt(90) != nullptr; }));
    EXPECT_LT(first, 0);
    EXPECT_EQ(90, DeckIdOf(12));
    auto sent = room->SentWith(kCode);
    ASSERT_EQ(2u, sent.size());
    EXPECT_FALSE(sent[1].SendAll) << "the answer, from which the others build the deck";
    EXPECT_EQ(true, sent[1].Data.TryGet<bool>(ParameterCode::AcceptedByMaster));
    EXPECT_EQ(90, sent[1].Data.TryGet<int32_t>(ParameterCode::GameElementId));

    // Seated elsewhere, this client sends its request again to the player that the room
    // elects next, and takes that master's answer.
    model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, std::nullopt);
    model.AddSeat(3, SeatColor::Yellow, nullptr, nullptr, 0, thirdId);
    model.UpdatePlayersSeats();
    peer->User()->SetStatus(PlayerStatus::Online);  // back in the room as the master
    MakeMaster(peer->User());
    room->ClearSent();
    int32_t second = model.RequestCreateDeck({15}, std::nullopt, std::nullopt, std::nullopt, 0);
    const RoomTable request = room->SentWith(kCode)[0].Data;
    model.LeavePlayer(peer->Actor());
    EXPECT_FALSE(model.CurrentPlayer()->IsMaster());
    third->Send(NotificationCode::MasterChanged, {{ParameterCode::Player, RoomValue(thirdId)}});
    sent = room->SentWith(kCode);
    ASSERT_EQ(2u, sent.size()) << "the request again, for the new master";
    EXPECT_EQ(request, sent[1].Data);
    EXPECT_TRUE(sent[1].SendAll);
    third->Send(kCode, Answer(request, true, 91));
    EXPECT_EQ(nullptr, DeckAt(second));
    EXPECT_EQ(91, DeckIdOf(15));
    // Answered, it is neither sent again nor resolved here when the master changes once more.
    model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, me);
    model.UpdatePlayersSeats();
    room->ClearSent();
    model.LeavePlayer(third->Actor());
    ASSERT_TRUE(model.CurrentPlayer()->IsMaster());
    PumpFor(30);
    EXPECT_TRUE(room->SentWith(kCode).empty());
}

}  // namespace
}  // namespace cv::test
