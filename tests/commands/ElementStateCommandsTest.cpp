/*
 * Runs the commands that flip, roll, lock, hide and recount elements, and checks the new state,
 * the events, the messages put on the room and the entries saved. A local change goes through an
 * action or an element's own method, and its save is answered by a scripted reply that takes
 * effect once events are pumped. A remote change is simulated by letting another player send a
 * room message, whose event then turns up in the tap's queue. Sent messages, queued events and
 * saves pile up during a test, so each step either clears them or counts on from the last index.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/Random.h"
#include "base/RandomProvider.h"
#include "commands/state/ChangeCounterValueAction.h"
#include "commands/state/ChangeElementVisibilityAction.h"
#include "commands/state/FlipElementAction.h"
#include "commands/state/FlipElementsAction.h"
#include "commands/state/LaunchDiceAction.h"
#include "commands/state/LockElementsAction.h"
#include "commands/frame/NotificationCode.h"
#include "commands/frame/ParameterCode.h"
#include "commands/state/SetElementFaceAction.h"
#include "model/elements/Counter.h"
#include "model/elements/Dice.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "model/players/Seat.h"
#include "model/elements/PictureCounter.h"
#include "support/ElementStateFixture.h"

namespace cv {
namespace {

using test::EventTap;
using test::PartyStateEntry;
using Codes = std::vector<uint8_t>;
using Names = std::vector<std::string>;

constexpr uint8_t C(NotificationCode code) { return Byte(code); }

class ElementStateCommandsTest : public test::ElementStateFixture {
protected:
    // Codes come out in the order of sending and reach back to the last ClearSent, so a test
    // clears the room first when it wants the messages of one step alone.
    Codes SentCodes() const {
        Codes codes;
        for (const auto& m : room->Sent()) codes.push_back(m.Code);
        return codes;
    }
    // The faces of an element and its deck members, as "deck member member".
    static std::string Faces(const Element& element) {
        std::string text = std::to_string(element.State()->BottomFace());
        for (const auto& member : FlipElementAction::DeckMembers(element))
            text += " " + std::to_string(member->State()->BottomFace());
        return text;
    }
    // Raised and queued events are read separately: a local flip of one element or a dice roll
    // shows up as raised, a change received from another player as queued. The tests compare whole
    // name lists, so an extra event of a listed kind fails them too.
    EventTap tap{"Model.Element.Flipped",       "Model.Element.FaceChanged",        "Model.Dice.Launched",
                 "Model.Element.LockChanged",   "Model.Element.VisibilityChanged", "Model.Counter.ValueChanged"};
};

// The command under test, made on fresh elements whose ids start at a base.
struct Subject {
    // Both functions hold the placed elements by value, so the elements outlive the maker that
    // placed them. State reads the element anew on each call, which lets one subject be compared
    // before the run, after it and after the save's reply.
    std::function<void()> Run;
    std::function<std::string()> State;
};

// Each row runs twice, first with a save that succeeds and then with one answered by status 500,
// on separate elements so that the second run starts from the untouched state.
TEST_F(ElementStateCommandsTest, SavesAndWhatAFailedSaveRestoresAndSends) {
    struct Case {
        const char* What;
        std::function<Subject(int32_t base)> Make;
        // An entry is the element id, a property number and the value as text. The number is 3 in
        // the rows that change a face, 8 for the lock, 9 for the counter value and 11 for the
        // visibility.
        std::function<std::vector<PartyStateEntry>(int32_t base)> Entries;
        std::string Before, After;
        // SentAtRun must be on the room as soon as the command returns, before events are pumped.
        // SentOnSuccess may follow only after the save's reply. The lock and counter rows have an
        // empty first list, because their message waits for the save.
        Codes SentAtRun, SentOnSuccess;
        const char* SuccessLine;  // the completion handler's line; null without one
        const char* FailureLine;
        // Equal to Before in the rows that roll back. The hide row is the exception: the card
        // stays hidden after a failed save, and nothing is queued or sent for it.
        std::string AfterFailure;
        Names QueuedOnFailure;
        Codes SentOnFailure;
    };
    // The deck takes id base and its members the next two, so a single flip to face 1 must turn
    // three elements, from "0 0 0" to "1 1 1".
    auto flip = [this](int32_t base) {
        auto deck = PlaceDeck(base, {base + 1, base + 2});
        return Subject{[deck] { FlipElementAction(deck, 1).Execute(); }, [deck] { return Faces(*deck); }};
    };
    // No target face is given here, so each card goes to its own next face, from 0 to 1.
    auto flips = [this](int32_t base) {
        auto a = PlaceCard(base);
        auto b = PlaceCard(base + 1);
        return Subject{[a, b] { FlipElementsAction({a, b}).Execute(); },
                       [a, b] { return Faces(*a) + " " + Faces(*b); }};
    };
    auto face = [this](int32_t base) {
        auto card = PlaceCard(base);
        return Subject{[card] { SetElementFaceAction(card, 2).Execute(); }, [card] { return Faces(*card); }};
    };
    // The result 4 is passed in instead of drawn, which makes the state and the saved entry
    // predictable. Random rolls have their own test below.
    auto dice = [this](int32_t base) {
        auto die = PlaceElement<Dice>(GameElementType::Dice, base);
        return Subject{[die] { LaunchDiceAction(die, 4).Execute(); }, [die] { return Faces(*die); }};
    };
    auto lock = [this](int32_t base) {
        auto card = PlaceCard(base);
        return Subject{[card] { LockElementsAction(true, {card}).Execute(); },
                       [card] { return std::string(card->State()->Locked() ? "locked" : "free"); }};
    };
    auto counter = [this](int32_t base) {
        auto c = PlaceElement<Counter>(GameElementType::Counters, base);
        return Subject{[c] { ChangeCounterValueAction(c, 5, false).Execute(); },
                       [c] { return std::to_string(c->CounterState()->CounterValue()); }};
    };
    auto hide = [this](int32_t base) {
        auto card = PlaceCard(base);
        return Subject{[card] { ChangeElementVisibilityAction(card, false, false).Execute(); },
                       [card] { return std::string(card->State()->IsVisible() ? "shown" : "hidden"); }};
    };
    // The message after a failure need not be the one sent at the run. A roll goes out as
    // DiceLaunched, but its rollback goes out as ElementFaceChanged, so the others see a face put
    // back and not a second roll. The several-element flip rolls back and queues one event per
    // card, yet sends nothing.
    const std::vector<Case> cases = {
        {"deck flip", flip, [](int32_t b) { return std::vector<PartyStateEntry>{{b, 3, "1"}, {b + 1, 3, "1"}, {b + 2, 3, "1"}}; },
         "0 0 0", "1 1 1", {C(NotificationCode::ElementFlipped)}, {}, "Element successfully flipped",
         "Failed to flip element. Element:", "0 0 0", {"Model.Element.Flipped"}, {C(NotificationCode::ElementFlipped)}},
        {"several-element flip", flips, [](int32_t b) { return std::vector<PartyStateEntry>{{b, 3, "1"}, {b + 1, 3, "1"}}; },
         "0 0", "1 1", {C(NotificationCode::ElementsFlipped)}, {}, nullptr, "Failed to flip elements. Total: '2'", "0 0",
         {"Model.Element.Flipped", "Model.Element.Flipped"}, {}},
        {"face change", face, [](int32_t b) { return std::vector<PartyStateEntry>{{b, 3, "2"}}; }, "0", "2",
         {C(NotificationCode::ElementFaceChanged)}, {}, "Element face successfully changed",
         "Failed to change element face", "0", {"Model.Element.Flipped"}, {C(NotificationCode::ElementFaceChanged)}},
        {"dice roll", dice, [](int32_t b) { return std::vector<PartyStateEntry>{{b, 3, "4"}}; }, "0", "4",
         {C(NotificationCode::DiceLaunched)}, {}, "Dice successfully launched", "Failed to launch dice", "0",
         {"Model.Element.Flipped"}, {C(NotificationCode::ElementFaceChanged)}},
        {"lock", lock, [](int32_t b) { return std::vector<PartyStateEntry>{{b, 8, "true"}}; }, "free", "locked", {},
         {C(NotificationCode::ElementLockChanged)}, "Element 'Locked' property successfully updated",
         "Failed to update 'Locked' element property", "free", {"Model.Element.LockChanged"}, {}},
        {"counter value", counter, [](int32_t b) { return std::vector<PartyStateEntry>{{b, 9, "5"}}; }, "0", "5", {},
         {C(NotificationCode::CounterValueChanged)}, "Counter values successfully saved",
         "Failed to change counter value", "0", {"Model.Counter.ValueChanged"}, {}},
        {"hide", hide, [](int32_t b) { return std::vector<PartyStateEntry>{{b, 11, "false"}}; }, "shown", "hidden",
         {C(NotificationCode::ElementVisibilityChanged)}, {}, nullptr, "Failed to change element visibility", "hidden",
         {}, {}},
    };
    // The failing run uses base + 50 and the next row starts 100 higher, so the first row places
    // 100 to 102 and 150 to 152, the second 200 and 201, then 250 and 251. No row needs more than
    // three ids, so none collide.
    int32_t base = 100;
    // Counts over all rows, since SaveEntries takes the index of a save within the whole test.
    // Successful and failed runs both use up one index, so row n (from 0) owns saves 2n and 2n +
    // 1.
    size_t saves = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The save succeeds: the values stand, and a message that waits for the save follows it.
        server.Script(kSavePath, test::ScriptedReply::Ok());
        auto subject = c.Make(base);
        EXPECT_EQ(c.Before, subject.State());
        // Drops what earlier rows and the placing of elements may have left, so that SentAtRun can
        // be compared as an exact list.
        room->ClearSent();
        subject.Run();
        EXPECT_EQ(c.After, subject.State());
        EXPECT_EQ(c.SentAtRun, SentCodes());
        EXPECT_EQ(c.Entries(base), SaveEntries(saves++));
        // A row without a success line has no log entry to wait for. Both such rows also expect no
        // further message, so the comparison below holds for them without a wait.
        if (c.SuccessLine) {
            EXPECT_TRUE(test::PumpUntil([&] { return env.Logger->Contains(LogLevel::Debug, c.SuccessLine); }));
        }
        // The full list is built in sending order. For the lock row it is nothing plus
        // ElementLockChanged; for the dice row it is DiceLaunched plus nothing, which also proves
        // that success adds no second message.
        Codes expected = c.SentAtRun;
        expected.insert(expected.end(), c.SentOnSuccess.begin(), c.SentOnSuccess.end());
        EXPECT_EQ(expected, SentCodes());
        EXPECT_EQ(c.After, subject.State());

        // The save fails, on fresh elements.
        server.Script(kSavePath, test::ScriptedReply::WithStatus(500));
        subject = c.Make(base + 50);
        subject.Run();
        // Clearing after the run, but before events are pumped, throws away what the command
        // itself sent and queued. What the checks below find therefore comes from handling the
        // failed save.
        room->ClearSent();
        tap.DrainQueued();
        EXPECT_EQ(c.Entries(base + 50), SaveEntries(saves++));
        EXPECT_TRUE(test::PumpUntil([&] { return env.Logger->Contains(LogLevel::Error, c.FailureLine); }));
        EXPECT_EQ(c.AfterFailure, subject.State());
        EXPECT_EQ(c.QueuedOnFailure, tap.QueuedNames());
        EXPECT_EQ(c.SentOnFailure, SentCodes());
        // What is sent again carries the restored face.
        for (const auto& m : room->Sent())
            if (const auto* sentFace = m.Data.Get<uint8_t>(ParameterCode::BottomFace)) {
                EXPECT_EQ(0, *sentFace);
            }
        base += 100;
        // The log is searched as a whole, so a line left by this row must not be able to end a
        // wait in a later one.
        env.Logger->Clear();
    }
}

// A deck is saved element by element but announced as one: four entries go to the server, while
// the single message and the single raised event stand for the deck. Receivers have to turn the
// members themselves, or the clients would drift apart.
TEST_F(ElementStateCommandsTest, ADeckTurnsWithAllItsMembersOnEveryClient) {
    auto deck = PlaceDeck(30, {31, 32, 33});
    FlipElementAction(deck, 1).Execute();
    EXPECT_EQ("1 1 1 1", Faces(*deck));
    const std::vector<PartyStateEntry> entries = {{30, 3, "1"}, {31, 3, "1"}, {32, 3, "1"}, {33, 3, "1"}};
    EXPECT_EQ(entries, SaveEntries(0));
    auto sent = room->SentWith(NotificationCode::ElementFlipped);
    ASSERT_EQ(1u, sent.size());
    EXPECT_TRUE(sent[0].Reliable);
    EXPECT_TRUE(sent[0].SendAll);
    // Key 10 carries the deck's id and key 50 its new face. The member ids 31 to 33 are absent on
    // purpose of the check: an exact table comparison fails if they are added.
    EXPECT_EQ((RoomTable{{10, RoomValue(int32_t{30})}, {50, RoomValue(uint8_t{1})}}), sent[0].Data);
    EXPECT_EQ(Names{"Model.Element.Flipped"}, tap.RaisedNames());
    EXPECT_TRUE(tap.QueuedNames().empty()) << "its own copy, echoed back, changes nothing";

    // Every other client receives the deck alone and turns the members itself.
    FlipElementAction::TurnTo(*deck, 0);
    peer->Send(NotificationCode::ElementFlipped, sent[0].Data);
    EXPECT_EQ("1 1 1 1", Faces(*deck));
    auto queued = tap.DrainQueued();
    ASSERT_EQ(1u, queued.size());
    // The queued event names the player whose message caused the change, not the local one.
    EXPECT_EQ(peer->User(), queued[0]->InitiatedBy());

    // The same through the several-element flip.
    FlipElementAction::TurnTo(*deck, 0);
    room->ClearSent();
    FlipElementsAction({deck}, uint8_t{1}).Execute();
    EXPECT_EQ("1 1 1 1", Faces(*deck));
    EXPECT_EQ(entries, SaveEntries(1));
    sent = room->SentWith(NotificationCode::ElementsFlipped);
    ASSERT_EQ(1u, sent.size());
    // The several-element message uses parallel lists, ids under key 10 and faces under key 50,
    // where position i of one belongs to position i of the other. The deck again appears without
    // its members.
    EXPECT_EQ((RoomTable{{10, RoomValue(std::vector<int32_t>{30})}, {50, RoomValue(std::vector<uint8_t>{1})}}),
              sent[0].Data);
    FlipElementAction::TurnTo(*deck, 0);
    // Empties the queue so that the single name expected below can come only from the peer's
    // message.
    tap.DrainQueued();
    peer->Send(NotificationCode::ElementsFlipped, sent[0].Data);
    EXPECT_EQ("1 1 1 1", Faces(*deck));
    EXPECT_EQ(Names{"Model.Element.Flipped"}, tap.QueuedNames());
}

TEST_F(ElementStateCommandsTest, WithoutASaveTheDeckStillTurnsItsMembersHere) {
    struct Case {
        const char* What;
        ModelMode Mode;
        std::optional<int32_t> Id;
    };
    // Each row lacks one condition for saving: the first deck has an id but the table is in setup
    // mode, the second is in a game but has no id. Either is enough to skip the save, while the
    // flip and its message still happen.
    const std::vector<Case> cases = {{"setup editing", ModelMode::Setup, 30}, {"a temporary deck", ModelMode::Game, std::nullopt}};
    int32_t members = 40;
    for (const auto& c : cases) {
        model.SetMode(c.Mode);
        auto deck = PlaceDeck(c.Id, {members, members + 1}, -members);
        members += 10;
        room->ClearSent();
        FlipElementAction(deck, 1).Execute();
        EXPECT_EQ("1 1 1", Faces(*deck)) << c.What;
        EXPECT_EQ(1u, room->SentWith(NotificationCode::ElementFlipped).size()) << c.What;
    }
    // Checked once after both rows and after pumping, so a late save from either deck would be
    // caught.
    EXPECT_TRUE(SavesAfterPump().empty());
}

TEST_F(ElementStateCommandsTest, SeveralElementFlipSkipsWhatAlreadyShowsTheFace) {
    auto a = PlaceCard(12);
    auto b = PlaceCard(13);
    // Card 13 already shows the target face. The flip to 1 then queues an event and saves an entry
    // for card 12 alone, but the message still lists both ids.
    b->State()->SetBottomFace(1);
    FlipElementsAction({a, b}, uint8_t{1}).Execute();
    EXPECT_EQ(Names{"Model.Element.Flipped"}, tap.QueuedNames());
    EXPECT_EQ((std::vector<PartyStateEntry>{{12, 3, "1"}}), SaveEntries(0));
    auto sent = room->SentWith(NotificationCode::ElementsFlipped);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ((std::vector<int32_t>{12, 13}), *sent[0].Data.Get<std::vector<int32_t>>(10));

    // Nothing changes: still a save (with no entries) and the message.
    FlipElementsAction({a, b}, uint8_t{1}).Execute();
    EXPECT_TRUE(SaveEntries(1).empty());
    // The room was not cleared in between, so two is the total of both flips.
    EXPECT_EQ(2u, room->SentWith(NotificationCode::ElementsFlipped).size());

    // Each element to its own next face; a receiver skips ids it lacks and faces it shows.
    FlipElementsAction({a}).Execute();
    EXPECT_EQ(0, a->State()->BottomFace());
    tap.DrainQueued();
    // Of the three ids only 12 leads to a change: 99 names no element and 13 already shows face 1.
    // An unknown id must not make the receiver drop the rest of the list.
    peer->Send(NotificationCode::ElementsFlipped, {{10, RoomValue(std::vector<int32_t>{12, 99, 13})},
                                                   {50, RoomValue(std::vector<uint8_t>{1, 1, 1})}});
    EXPECT_EQ(1, a->State()->BottomFace());
    EXPECT_EQ(Names{"Model.Element.Flipped"}, tap.QueuedNames());
}

// A rollback must not overwrite newer changes. Both cards go from 0 to 1, then the peer sets card
// 13 to 3 while the save is pending. When the save fails, card 12 returns to 0 but card 13 keeps
// 3; restoring blindly would lose the peer's change.
TEST_F(ElementStateCommandsTest, AFailedSeveralElementSaveKeepsAFaceSomebodyElseSetSince) {
    server.Script(kSavePath, test::ScriptedReply::WithStatus(500));
    auto a = PlaceCard(12);
    auto b = PlaceCard(13);
    FlipElementsAction({a, b}).Execute();
    // Has to come before the pumping below, while the failed reply is still unhandled; afterwards
    // there would be no pending rollback to compete with.
    peer->Send(NotificationCode::ElementFlipped, {{10, RoomValue(int32_t{13})}, {50, RoomValue(uint8_t{3})}});
    ASSERT_TRUE(test::PumpUntil([&] { return env.Logger->Contains(LogLevel::Error, "Failed to flip elements"); }));
    EXPECT_EQ(0, a->State()->BottomFace());
    EXPECT_EQ(3, b->State()->BottomFace());
}

TEST_F(ElementStateCommandsTest, DiceFacesStayInTheirTypesRangeAndFollowTheSeed) {
    model.SetMode(ModelMode::Setup);
    // Each type is paired with its number of faces, and faces count from 0, so a D4 rolls 0 to 3.
    // The Unknown type rolls like a die with six faces.
    const std::vector<std::pair<DiceType, int32_t>> types = {{DiceType::D4, 4},   {DiceType::D6, 6},
                                                             {DiceType::D8, 8},   {DiceType::D10, 10},
                                                             {DiceType::D12, 12}, {DiceType::D20, 20},
                                                             {DiceType::Unknown, 6}};
    int32_t id = 60;
    for (const auto& [type, faces] : types) {
        auto die = PlaceElement<Dice>(GameElementType::Dice, id++);
        die->Manifest()->DiceType = type;
        auto roll = [&] {
            // A new generator with the same seed is installed at the start of every series. The
            // second series can then match the first only if the die draws its rolls from the
            // installed provider.
            RandomProvider::Install(std::make_shared<Random>(2026));
            std::vector<int32_t> rolled;
            for (int i = 0; i < 300; ++i) {
                // Launch has to report success even when the new face equals the old one, which
                // must happen within 300 rolls of a die with at most 20 faces.
                EXPECT_TRUE(die->Launch());
                rolled.push_back(die->State()->BottomFace());
            }
            return rolled;
        };
        const auto first = roll();
        const std::set<int32_t> seen(first.begin(), first.end());
        EXPECT_EQ(0, *seen.begin()) << EnumName(type);
        EXPECT_EQ(faces - 1, *seen.rbegin()) << EnumName(type);
        // Smallest 0, largest faces - 1 and as many different values as faces together mean that
        // each face came up and nothing outside the range did. With the seed fixed, the outcome is
        // the same in every run.
        EXPECT_EQ(static_cast<size_t>(faces), seen.size()) << EnumName(type);
        EXPECT_EQ(first, roll()) << "the same seed rolls the same faces, " << EnumName(type);
        // The second series has just been rolled and ends on the same face as the first, so the
        // newest message must carry that face.
        EXPECT_EQ(first.back(), *room->Sent().back().Data.Get<uint8_t>(ParameterCode::BottomFace));
    }
}

// For a flip, an unchanged face means nothing to announce; for a roll it still counts. The die
// shows 3 and rolls 3, and the event, the save and the message must all come anyway.
TEST_F(ElementStateCommandsTest, ARollOfTheShownFaceIsStillARollEverywhere) {
    auto die = PlaceElement<Dice>(GameElementType::Dice, 60);
    die->State()->SetBottomFace(3);
    LaunchDiceAction(die, 3).Execute();
    EXPECT_EQ(Names{"Model.Dice.Launched"}, tap.RaisedNames());
    EXPECT_TRUE(tap.QueuedNames().empty()) << "its own copy, echoed back, changes nothing";
    EXPECT_EQ((std::vector<PartyStateEntry>{{60, 3, "3"}}), SaveEntries(0));
    auto sent = room->SentWith(NotificationCode::DiceLaunched);
    ASSERT_EQ(1u, sent.size());
    EXPECT_TRUE(sent[0].SendAll);

    // The very table that did nothing as the client's own echo now queues an event, because it
    // comes from another player. The face is 3 in both cases, so it is the sender that makes the
    // difference.
    peer->Send(NotificationCode::DiceLaunched, sent[0].Data);
    auto queued = tap.DrainQueued();
    ASSERT_EQ(1u, queued.size());
    EXPECT_EQ("Model.Dice.Launched", queued[0]->Name());
    EXPECT_EQ(peer->User(), queued[0]->InitiatedBy());
    peer->Send(NotificationCode::DiceLaunched, {{10, RoomValue(int32_t{60})}, {50, RoomValue(uint8_t{5})}});
    EXPECT_EQ(5, die->State()->BottomFace());
    // Key 50 is left out. A roll without a face is reported as an error in the log instead of
    // being taken as face 0.
    peer->Send(NotificationCode::DiceLaunched, {{10, RoomValue(int32_t{60})}});
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "Room message 8 (DiceLaunched) could not be handled"));
}

TEST_F(ElementStateCommandsTest, ReceivedLocksChangeOnlyWhatDiffers) {
    auto a = PlaceCard(50);
    auto b = PlaceCard(51);
    a->State()->SetLocked(true);
    // Card 50 is already locked, 99 names no element, and card 51 is free, so only 51 ends up in
    // the event's element list.
    const RoomTable both{{10, RoomValue(std::vector<int32_t>{50, 99, 51})},
                         {51, RoomValue(std::vector<bool>{true, true, true})}};
    peer->Send(NotificationCode::ElementLockChanged, both);
    EXPECT_TRUE(b->State()->Locked());
    auto queued = tap.DrainQueued();
    ASSERT_EQ(1u, queued.size());
    EXPECT_EQ(std::vector<std::shared_ptr<Element>>{b},
              std::static_pointer_cast<Model::Events::ElementLockChangedEvent>(queued[0])->Args());
    EXPECT_EQ(peer->User(), queued[0]->InitiatedBy());
    peer->Send(NotificationCode::ElementLockChanged, both);
    queued = tap.DrainQueued();
    ASSERT_EQ(1u, queued.size()) << "queued with nothing changed";
    // The event is queued even when no lock changed, with an empty list, so a listener cannot
    // count on finding an element in it.
    EXPECT_TRUE(std::static_pointer_cast<Model::Events::ElementLockChangedEvent>(queued[0])->Args().empty());

    // A flag list shorter than the id list is refused whole.
    peer->Send(NotificationCode::ElementLockChanged, {{10, RoomValue(std::vector<int32_t>{50, 51})},
                                                      {51, RoomValue(std::vector<bool>{false})}});
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "Room message 38 (ElementLockChanged) could not be handled"));
    // The one flag given would have unlocked card 50. It stays locked, which shows that the
    // lengths are compared before anything is applied.
    EXPECT_TRUE(a->State()->Locked());
    EXPECT_TRUE(tap.QueuedNames().empty());

    // Outside an online table the lock is sent at once, unsaved, with the flags as they stand.
    model.SetMode(ModelMode::Setup);
    LockElementsAction(false, {a, b}).Execute();
    auto sent = room->SentWith(NotificationCode::ElementLockChanged);
    ASSERT_EQ(1u, sent.size());
    EXPECT_FALSE(sent[0].SendAll);
    EXPECT_EQ((RoomTable{{10, RoomValue(std::vector<int32_t>{50, 51})}, {51, RoomValue(std::vector<bool>{false, false})}}),
              sent[0].Data);
    // Covers the whole test, so the locks received from the peer must not have been saved by this
    // client either.
    EXPECT_TRUE(SavesAfterPump().empty());
}

TEST_F(ElementStateCommandsTest, VisibilityByModeAndAudience) {
    struct Case {
        const char* What;
        ModelMode Mode;
        bool Temporary;
        // Hiding for the others leaves the card visible here and raises no event. The others are
        // sent false, while the saved value is "true", the state on this client.
        bool ForOthersOnly;
        bool VisibleHere;
        bool Raised;
        // An empty optional means that no message is expected, which is different from a message
        // that carries false.
        std::optional<bool> Sent;
        std::optional<std::string> Saved;
    };
    const std::vector<Case> cases = {
        {"hide at an online table", ModelMode::Game, false, false, false, true, false, "false"},
        {"hide for the others only", ModelMode::Game, false, true, true, false, false, "true"},
        {"hide a temporary element", ModelMode::Game, true, false, false, true, std::nullopt, std::nullopt},
        {"hide in setup editing", ModelMode::Setup, false, false, false, true, std::nullopt, std::nullopt},
        {"hide in a demo", ModelMode::Demo, false, false, false, true, std::nullopt, std::nullopt},
    };
    int32_t id = 70;
    size_t saves = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        model.SetMode(c.Mode);
        auto card = c.Temporary ? PlaceCard(std::nullopt, -id) : PlaceCard(id);
        ++id;
        room->ClearSent();
        ASSERT_TRUE(card->Hide(c.ForOthersOnly));
        EXPECT_EQ(c.VisibleHere, card->State()->IsVisible());
        EXPECT_EQ(c.Raised ? Names{"Model.Element.VisibilityChanged"} : Names{}, tap.RaisedNames());
        auto sent = room->SentWith(NotificationCode::ElementVisibilityChanged);
        // Tests whether the optional holds a value, not the value itself: with Sent set to false,
        // one message is still expected.
        ASSERT_EQ(c.Sent ? 1u : 0u, sent.size());
        if (c.Sent) {
            EXPECT_FALSE(sent[0].SendAll);
            EXPECT_EQ((RoomTable{{10, RoomValue(int32_t{card->Id()})}, {65, RoomValue(*c.Sent)}}), sent[0].Data);
        }
        if (c.Saved) {
            EXPECT_EQ((std::vector<PartyStateEntry>{{card->Id(), 11, *c.Saved}}), SaveEntries(saves++));
        }
    }
    // Only the first two rows expect a save, so the total must be 2. This catches a save made by a
    // temporary element or in setup or demo mode, which the loop itself does not look for.
    EXPECT_EQ(saves, SavesAfterPump().size());

    // A receiver queues the event also for the visibility the element already has.
    auto card = PlaceCard(80);
    // The first message hides the card and the second repeats it. Each round expects exactly one
    // name, so reading the queued names also has to empty the queue.
    for (bool visible : {false, false}) {
        peer->Send(NotificationCode::ElementVisibilityChanged, {{10, RoomValue(int32_t{80})}, {65, RoomValue(visible)}});
        EXPECT_FALSE(card->State()->IsVisible());
        EXPECT_EQ(Names{"Model.Element.VisibilityChanged"}, tap.QueuedNames());
    }
    peer->Send(NotificationCode::ElementVisibilityChanged, {{10, RoomValue(int32_t{80})}});
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Error, "Room message 11 (ElementVisibilityChanged) could not be handled"));
}

TEST_F(ElementStateCommandsTest, CounterValuesReachTheOthersThroughTheMaster) {
    auto counter = PlaceElement<Counter>(GameElementType::Counters, 20);
    counter->CounterState()->SetCounterValue(3);
    // Its own value again: nothing at all.
    counter->SetValue(3);
    EXPECT_TRUE(tap.QueuedNames().empty());
    EXPECT_TRUE(room->Sent().empty());

    // The request leaves only once the save has succeeded.
    counter->SetValue(5);
    // The event is already queued at this point although the save has not been answered: the local
    // player sees the new value at once, the others wait.
    EXPECT_TRUE(room->Sent().empty());
    EXPECT_EQ(Names{"Model.Counter.ValueChanged"}, tap.QueuedNames());
    ASSERT_TRUE(test::PumpUntil([&] { return !room->Sent().empty(); }));
    // Key 10 is the counter's id, 25 the new value and 21 the player who asks for the change.
    // Comparing the whole table also pins the remaining flags.
    const RoomTable request{{92, RoomValue(false)}, {10, RoomValue(int32_t{20})}, {25, RoomValue(int32_t{5})},
                            {22, RoomValue(false)}, {21, RoomValue(int32_t{me})}};
    EXPECT_EQ(request, room->Sent()[0].Data);
    EXPECT_TRUE(room->Sent()[0].SendAll);

    // The master passes another player's value on; a value it already shows is ignored.
    third->User()->SetIsMaster(true);
    // The requester under key 21 is the peer, while the message itself is sent by the third player
    // as master. The event's initiator below is therefore the third player.
    RoomTable theirs{{92, RoomValue(true)}, {10, RoomValue(int32_t{20})}, {25, RoomValue(int32_t{8})},
                     {22, RoomValue(false)}, {21, RoomValue(int32_t{peerId})}};
    third->Send(NotificationCode::CounterValueChanged, Answer(theirs));
    EXPECT_EQ(8, counter->CounterState()->CounterValue());
    auto queued = tap.DrainQueued();
    ASSERT_EQ(1u, queued.size());
    EXPECT_TRUE(std::static_pointer_cast<Model::Events::CounterValueChangedEvent>(queued[0])->Animated);
    EXPECT_EQ(third->User(), queued[0]->InitiatedBy());
    third->Send(NotificationCode::CounterValueChanged, Answer(theirs));
    EXPECT_TRUE(tap.QueuedNames().empty());
    // An id that names no counter changes nothing.
    auto card = PlaceCard(21);
    // Id 21 belongs to a card, so the element exists but has no counter value to set.
    theirs.Set(10, RoomValue(int32_t{21}));
    third->Send(NotificationCode::CounterValueChanged, Answer(theirs));
    EXPECT_TRUE(tap.QueuedNames().empty());

    // A picture counter rolled onto the slide it shows still announces, saves and requests.
    auto picture = PlaceElement<PictureCounter>(GameElementType::PictureCounters, 22);
    room->ClearSent();
    ChangeCounterValueAction(picture, 0, true).Execute();
    queued = tap.DrainQueued();
    ASSERT_EQ(1u, queued.size());
    EXPECT_TRUE(std::static_pointer_cast<Model::Events::CounterValueChangedEvent>(queued[0])->Animated);
    // Index 1 is only the second save of the test: setting the shown value and receiving the
    // master's values saved nothing.
    EXPECT_EQ((std::vector<PartyStateEntry>{{22, 9, "0"}}), SaveEntries(1));
    EXPECT_TRUE(test::PumpUntil([&] { return !room->SentWith(NotificationCode::CounterValueChanged).empty(); }));

    // Outside an online table the request goes out at once.
    model.SetMode(ModelMode::Setup);
    room->ClearSent();
    counter->SetValue(1);
    EXPECT_EQ(1u, room->SentWith(NotificationCode::CounterValueChanged).size());
    // Still the two saves from before, so the change in setup mode sent its request without
    // saving.
    EXPECT_EQ(2u, SavesAfterPump().size());
}

// A received change of an element is checked against its sender (for a master-resolved one,
// against its requester) as the local command checks its own player: an element another
// player holds, has selected or keeps in its hand is left alone, and so is a locked one where
// the command refuses locked elements. The peer changes; the third player is the other one
// (and the master that answers the peer's requests).
TEST_F(ElementStateCommandsTest, AReceivedChangeLeavesAnotherPlayersElementAlone) {
    // Gives seat 2 to the third player. The in-hand case puts an element on that seat, which makes
    // it count as lying in another player's hand.
    model.AddSeat(2, SeatColor::Red, nullptr, nullptr, 0, thirdId);
    MakeMaster(third->User());
    // Completes a table as a request made by the peer and wraps it as the answer the master sends,
    // so that the check has a requester who differs from the sender.
    auto request = [&](RoomTable data) {
        data.Set(22, RoomValue(false));
        data.Set(21, RoomValue(int32_t{peerId}));
        return Answer(std::move(data));
    };
    using Ids = std::vector<int32_t>;
    struct Change {
        const char* Name;
        NotificationCode Code;
        // True for the flips and the roll, which refuse a locked element. The lock switch must
        // work on a locked element, or it could never be unlocked; the visibility, face and
        // counter changes also pass.
        bool LockCounts;
        bool ByMaster;  // the master's answer to the peer's request
        std::function<std::shared_ptr<Element>(int32_t)> Place;
        std::function<RoomTable(int32_t)> Message;
    };
    auto card = [&](int32_t id) -> std::shared_ptr<Element> { return PlaceCard(id); };
    const std::vector<Change> changes = {
        {"flip", NotificationCode::ElementFlipped, true, false, card,
         [](int32_t id) { return RoomTable{{10, RoomValue(id)}, {50, RoomValue(uint8_t{1})}}; }},
        {"several-element flip", NotificationCode::ElementsFlipped, true, false, card,
         [](int32_t id) {
             return RoomTable{{10, RoomValue(Ids{id})}, {50, RoomValue(std::vector<uint8_t>{1})}};
         }},
        {"dice roll", NotificationCode::DiceLaunched, true, false,
         [&](int32_t id) -> std::shared_ptr<Element> { return PlaceElement<Dice>(GameElementType::Dice, id); },
         [](int32_t id) { return RoomTable{{10, RoomValue(id)}, {50, RoomValue(uint8_t{3})}}; }},
        {"lock switch", NotificationCode::ElementLockChanged, false, false, card,
         [&](int32_t id) {
             // Sends the opposite of the current lock, so the message is a real change in every
             // case. A fixed true would leave an already locked card as it was and look like a
             // refusal.
             const bool locked = ModelExtensions::ElementById(&model, id)->State()->Locked();
             return RoomTable{{10, RoomValue(Ids{id})}, {51, RoomValue(std::vector<bool>{!locked})}};
         }},
        {"visibility", NotificationCode::ElementVisibilityChanged, false, false, card,
         [](int32_t id) { return RoomTable{{10, RoomValue(id)}, {65, RoomValue(false)}}; }},
        {"face through the master", NotificationCode::ElementFaceChanged, false, true, card,
         [&](int32_t id) { return request({{10, RoomValue(id)}, {50, RoomValue(uint8_t{2})}}); }},
        {"counter through the master", NotificationCode::CounterValueChanged, false, true,
         [&](int32_t id) -> std::shared_ptr<Element> { return PlaceElement<Counter>(GameElementType::Counters, id); },
         [&](int32_t id) {
             return request({{92, RoomValue(false)}, {10, RoomValue(id)}, {25, RoomValue(int32_t{7})}});
         }},
    };
    enum class Hold { Nobody, TheSender, HeldByOther, SelectedByOther, InOthersHand, Locked };
    const std::pair<Hold, const char*> holds[] = {
        {Hold::Nobody, "free"},           {Hold::TheSender, "held and selected by the sender"},
        {Hold::HeldByOther, "held"},      {Hold::SelectedByOther, "selected"},
        {Hold::InOthersHand, "in hand"},  {Hold::Locked, "locked"}};
    // Puts every property these changes touch into one text, for example "0 locked" for a locked
    // card or "0 =7" for a counter set to 7. Equal texts before and after then mean that the
    // element was left alone.
    auto describe = [](const Element& e) {
        std::string text = std::to_string(e.State()->BottomFace()) + (e.State()->Locked() ? " locked" : "") +
                           (e.State()->IsVisible() ? "" : " hidden");
        if (auto counter = dynamic_cast<const Counter*>(&e)) text += " =" + std::to_string(counter->CounterState()->CounterValue());
        return text;
    };
    int32_t id = 100;
    for (const auto& change : changes)
        for (const auto& [hold, holdName] : holds) {
            SCOPED_TRACE(std::string(change.Name) + ", " + holdName);
            // Every combination gets a fresh element, counting from 101, so neither a hold nor a
            // change carries over to the next one.
            auto element = change.Place(++id);
            switch (hold) {
                case Hold::Nobody: break;
                // The sender's own hold must not block the change. In the rows answered by the
                // master this is the requester's hold, since the message itself comes from the
                // third player.
                case Hold::TheSender:
                    element->SetControlledBy(peerId);
                    element->SetSelectedBy(peerId);
                    break;
                // In the rows answered by the master the holder is also the one who sends the
                // message. Checking against the sender would wrongly let the change through; it
                // must be refused because the requester is the peer.
                case Hold::HeldByOther: element->SetControlledBy(thirdId); break;
                case Hold::SelectedByOther: element->SetSelectedBy(thirdId); break;
                case Hold::InOthersHand: element->State()->SetSeat(2); break;
                case Hold::Locked: element->State()->SetLocked(true); break;
            }
            const std::string before = describe(*element);
            env.Logger->Clear();
            (change.ByMaster ? third : peer)->Send(change.Code, change.Message(id));
            const bool alone = hold == Hold::HeldByOther || hold == Hold::SelectedByOther || hold == Hold::InOthersHand ||
                               (hold == Hold::Locked && change.LockCounts);
            // Works in both directions: a refused change must leave the text equal, and an
            // accepted one must alter it. The new values, such as face 2 or counter value 7,
            // differ from what a fresh element shows, so an accepted change cannot go unnoticed.
            EXPECT_EQ(alone, describe(*element) == before) << describe(*element);
            // The warning has to appear for each refusal and must be absent when the change is
            // accepted, so a change dropped without a word fails as well.
            EXPECT_EQ(alone, env.Logger->Contains(LogLevel::Warn, "element '" + std::to_string(id) + "' left alone"));
            tap.DrainQueued();
        }
}

}  // namespace
}  // namespace cv
