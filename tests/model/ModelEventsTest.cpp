/*
 * Fixes the names, null checks and initiators of the event types in Model::Events. A table pairs
 * event names with a factory for a good instance, a call that passes null, or both, and one loop
 * runs every row. The other tests look at who counts as an event's initiator, at members beyond
 * the argument, and at an event that waits in the queue while the model is cleared. The fixture
 * seats the local player, so events about a seat have a player to report.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/players/Game.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelTestSupport.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"

namespace cv {
namespace {

using E = Model::Events;

class ModelEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The player's id is set before the seat is added, because the last argument of AddSeat
        // names the seat's player by id. The initiator checks on seat events depend on this link.
        model.UpdateCurrentPlayerId(1);
        seat = model.AddSeat(1, SeatColor::Blue, nullptr, nullptr, 0, 1);
    }
    test::ModelEnvironment env;
    Model& model = Model::Instance();
    std::shared_ptr<Seat> seat;
};

TEST_F(ModelEventsTest, NamesAndNullChecks) {
    auto me = model.CurrentPlayer();
    Model* m = &model;
    // A game built only to serve as a valid argument for the status event; it is not made the
    // model's current game.
    auto game = std::make_shared<Game>(m, nullptr, std::nullopt, GamePartyStatus::Unknown, DateTime(),
                                       std::vector<GamePartyScore>{});
    // A row has two independent halves. Make may be empty, and then the name is not compared with
    // a real event. Rejects may be null, and then no null argument is tried. A row that sets
    // Rejects must also set MakeWithNull, since calling an empty std::function throws another
    // exception than the one expected.
    struct Case {
        std::string_view Name;
        std::function<std::shared_ptr<Event>()> Make;
        const char* Rejects;  // nullptr: accepts a null argument
        std::function<void()> MakeWithNull;
    };
    // Typed null pointers give the constructors exactly the pointer type they take. The lambdas
    // capture them by reference, so they have to outlive the loop below.
    std::shared_ptr<Element> noElement;
    std::shared_ptr<Player> noPlayer;
    std::shared_ptr<Seat> noSeat;
    std::shared_ptr<Deck> noDeck;
    std::shared_ptr<ContainerBase> noContainer;
    // Where a row has a factory, its name is compared letter for letter, odd spellings such as
    // "Model.Chat.MessageRecieved" included, so tidying one here breaks the test. For the sound
    // event, which takes text, the refused value is an empty alias rather than a null pointer.
    const std::vector<Case> cases = {
        {"Model.Element.Added", nullptr, "element", [&] { (void)E::ElementAddedEvent(noElement, me); }},
        {"Model.Element.Removed", nullptr, "element", [&] { (void)E::ElementRemovedEvent(noElement); }},
        {"Model.Element.Poped", nullptr, "element", [&] { (void)E::ElementPopedEvent(noElement); }},
        {"Model.Element.Droppped", nullptr, "element", [&] { (void)E::ElementDroppedEvent(noElement); }},
        {"Model.Element.Selected", nullptr, "element", [&] { (void)E::ElementSelectionChangedEvent(noElement); }},
        {"Model.Element.VisibilityChanged", nullptr, "element", [&] { (void)E::ElementVisibilityChangedEvent(noElement); }},
        {"Model.Element.AnimationStateChanged", nullptr, "element",
         [&] { (void)E::ElementAnimationStateChangedEvent(noElement, ElementAnimationState::Drag, me); }},
        {"Model.Counter.ValueChanged", nullptr, "counter", [&] { (void)E::CounterValueChangedEvent(noElement, me, true); }},
        {"Model.Cursor.Moved", [&] { return std::make_shared<E::CursorMovedEvent>(me); }, "player",
         [&] { (void)E::CursorMovedEvent(noPlayer); }},
        {"Model.Audio.SoundPlayed", [&] { return std::make_shared<E::NetworkSoundsPlayedEvent>("ding", std::vector<int32_t>{}, me); },
         "alias", [&] { (void)E::NetworkSoundsPlayedEvent("", {1}, me); }},
        {"Model.Deck.Pushed", nullptr, "deck", [&] { (void)E::DeckPushedEvent(noDeck, {}, me); }},
        {"Model.Deck.Validated", nullptr, "deck", [&] { (void)E::DeckValidatedEvent(noDeck, me, -3); }},
        {"Model.Container.Pop", nullptr, "container", [&] { (void)E::ContainerPopEvent(noContainer, {}, me); }},
        {"Model.Seat.Updated", [&] { return std::make_shared<E::SeatUpdatedEvent>(seat); }, "seat",
         [&] { (void)E::SeatUpdatedEvent(noSeat); }},
        {"Model.Seats.Refreshed", [&] { return std::make_shared<E::SeatsRefreshedEvent>(m); }, "model",
         [&] { (void)E::SeatsRefreshedEvent(nullptr); }},
        {"Model.Seats.GoToDefaultCamera", [&] { return std::make_shared<E::SeatGoToCameraEvent>(noSeat); }, nullptr, nullptr},
        {"Model.TextStatus.StatusSet", [&] { return std::make_shared<E::TextStatusSetEvent>(seat); }, "seat",
         [&] { (void)E::TextStatusSetEvent(noSeat); }},
        {"Model.AfkStatus.StatusSet", [&] { return std::make_shared<E::SetAfkStatusEvent>(seat); }, "seat",
         [&] { (void)E::SetAfkStatusEvent(noSeat); }},
        {"Model.Turnbased.TurnPassed", [&] { return std::make_shared<E::UpdateTurnbasedEvent>(seat); }, "seat",
         [&] { (void)E::UpdateTurnbasedEvent(noSeat); }},
        {"Model.Player.Joined", [&] { return std::make_shared<E::PlayerJoinedEvent>(me); }, "player",
         [&] { (void)E::PlayerJoinedEvent(noPlayer); }},
        {"Model.Player.FriendRemoved", [&] { return std::make_shared<E::FriendRemovedEvent>(5); }, nullptr, nullptr},
        {"Model.Player.FriendNotRemoved", [&] { return std::make_shared<E::FriendNotRemovedEvent>(5); }, nullptr, nullptr},
        {"Model.Game.Status.Changed", [&] { return std::make_shared<E::GameStatusChangedEvent>(game, me); }, "game",
         [&] { (void)E::GameStatusChangedEvent(nullptr); }},
        {"Model.TableSettingsSet", [&] { return std::make_shared<E::TableSettingsSetEvent>(m); }, "model",
         [&] { (void)E::TableSettingsSetEvent(nullptr); }},
        {"Model.Chat.LogLoaded", [&] { return std::make_shared<E::ChatLogLoadedEvent>(std::vector<Model::ChatMessage>{}); },
         nullptr, nullptr},
        {"Model.Chat.MessageRecieved",
         [&] { return std::make_shared<E::ChatMessageRecievedEvent>(std::vector<Model::ChatMessage>{}); }, nullptr, nullptr},
        {"Model.System.Notification",
         [&] { return std::make_shared<E::SystemNotificationEvent>(Model::SystemNotificationCode::BugreportSent, std::vector<std::any>{}); },
         nullptr, nullptr},
        {"Model.Loaded", [&] { return std::make_shared<E::ModelLoadedEvent>(m, me); }, "model",
         [&] { (void)E::ModelLoadedEvent(nullptr); }},
        {"Model.UnloadReources", [&] { return std::make_shared<E::ModelUnloadRresourcesEvent>(m); }, "model",
         [&] { (void)E::ModelUnloadRresourcesEvent(nullptr); }},
        {"Model.SuggestedServerAquired", [&] { return std::make_shared<E::SuggestedServerAquiredEvent>(m); }, "model",
         [&] { (void)E::SuggestedServerAquiredEvent(nullptr); }},
        {"Model.Error.ExeededRandomElementNumber",
         [&] { return std::make_shared<E::ExceededRandomElementsNumberEvent>(int64_t{12}, me); }, nullptr, nullptr},
        {"Model.Session.AuthRequired", [&] { return std::make_shared<E::AuthenticationRequiredEvent>(m); }, "model",
         [&] { (void)E::AuthenticationRequiredEvent(nullptr); }},
        {"Model.Steam.ConnectToLobby", [&] { return std::make_shared<E::ConnectToSteamEvent>(nullptr); }, nullptr, nullptr},
        {"Application.Exit", [&] { return std::make_shared<E::ApplicationExitEvent>(noPlayer); }, nullptr, nullptr},
        {"Application.ShowSettings", [&] { return std::make_shared<E::ShowSettingsDialogEvent>(m); }, nullptr, nullptr},
        {"GameConnection.State.Changed", nullptr, "game", [&] { (void)E::GameConnectionStateChangedEvent(nullptr); }},
        {"GameConnection.State.Notification",
         [&] { return std::make_shared<E::ConnectionStateNotificationEvent>(Model::ConnectionNotification::ReconnectedLite); },
         nullptr, nullptr},
        {"Model.Element.ImposibleUserAction", [&] { return std::make_shared<E::ImposibleUserActionEvent>(me); }, nullptr, nullptr},
        {"Model.Element.MovedTohand",
         [&] { return std::make_shared<E::ElementsMovedToHandEvent>(std::make_pair(me, std::vector<int32_t>{1})); }, nullptr,
         nullptr},
    };
    for (const auto& c : cases) {
        // All rows share the same assertions, so the event's name is added to any failure message
        // to tell which row it came from.
        SCOPED_TRACE(std::string(c.Name));
        if (c.Make) {
            auto e = c.Make();
            EXPECT_EQ(e->Name(), c.Name);
            // The local player has not been made master in this fixture, and some events have no
            // initiator at all; in both cases the answer must be false.
            EXPECT_FALSE(e->InitiatedByMaster());
        }
        if (c.Rejects) {
            try {
                c.MakeWithNull();
                // Getting here means that the constructor took the null. Any other kind of
                // exception passes the handler below and fails the test.
                ADD_FAILURE() << "accepted a null argument";
            } catch (const ArgumentNullException& error) {
                EXPECT_EQ(error.ParamName(), c.Rejects);
            }
        }
    }
    // These two names have no row in the table, so their constants are compared directly.
    EXPECT_EQ(E::BagPushed, "Model.Bag.Pushed");
    EXPECT_EQ(E::BagPop, "Model.Bag.Pop");
}

TEST_F(ModelEventsTest, InitiatorsAndExtraMembers) {
    auto me = model.CurrentPlayer();
    EXPECT_EQ(E::TextStatusSetEvent(seat).InitiatedBy(), me);  // the seat's player
    EXPECT_EQ(E::UpdateTurnbasedEvent(seat).InitiatedBy(), me);
    EXPECT_EQ(E::TableSettingsSetEvent(&model).InitiatedBy(), me);  // the model's current player
    EXPECT_EQ(E::CursorMovedEvent(me).InitiatedBy(), me);
    // The player passed in becomes the initiator, not the argument, which is why Args() is null
    // while InitiatedBy() gives the player.
    E::ImposibleUserActionEvent impossible(me);
    EXPECT_EQ(impossible.Args(), nullptr);
    EXPECT_EQ(impossible.InitiatedBy(), me);
    E::NetworkSoundsPlayedEvent sound("ding", {4, 5}, me);
    // The element ids travel in a member of their own; the event's argument is just the alias.
    EXPECT_EQ(sound.ElementIds, (std::vector<int32_t>{4, 5}));
    // Value() wraps the argument in a std::any, and the cast works only for the exact stored type,
    // here std::string and not a character pointer.
    EXPECT_EQ(std::any_cast<std::string>(sound.Value()), "ding");
    // The parameters are an untyped list, so a receiver has to know from the code which types to
    // expect and in which order: here a player and then two colours.
    E::SystemNotificationEvent notice(Model::SystemNotificationCode::PlayerChangedColor,
                                      {std::any(me), std::any(SeatColor::Red), std::any(SeatColor::Blue)});
    EXPECT_EQ(notice.Args().Code, Model::SystemNotificationCode::PlayerChangedColor);
    EXPECT_EQ(notice.Args().Parameters.size(), 3u);
    // The number itself is fixed here, as is the 4 below, so renumbering either enumeration shows
    // up as a failure.
    EXPECT_EQ(static_cast<int32_t>(Model::SystemNotificationCode::TurnPassedToPlayer), 21);
    EXPECT_EQ(EnumName(Model::SystemNotificationCode::CameraUnlocked), "CameraUnlocked");
    EXPECT_EQ(static_cast<int32_t>(Model::ConnectionNotification::ReconnectedLite), 4);
    // Constructing the event is enough to write the debug line; it is not queued or raised here.
    E::SuggestedServerAquiredEvent suggested(&model);
    EXPECT_TRUE(env.Logger->Contains(LogLevel::Debug, "SuggestedServerAquiredEvent"));
}

TEST_F(ModelEventsTest, AQueuedEventKeepsItsLiveArgumentUntilDelivery) {
    test::EventTap tap({Model::Events::ModelLoaded});
    EventManager::Instance().Queue(std::make_shared<E::ModelLoadedEvent>(&model, model.CurrentPlayer()));
    // Clearing happens between queueing and delivery. The waiting event must survive it, neither
    // dropped from the queue nor stripped of its argument.
    model.Clear();
    auto queued = tap.DrainQueued();
    ASSERT_EQ(queued.size(), 1u);
    // The event holds a pointer to the model, not a copy of its state. A listener that reads the
    // model on delivery therefore sees it as Clear left it, not as it was when the event was
    // queued.
    EXPECT_EQ(std::dynamic_pointer_cast<E::ModelLoadedEvent>(queued[0])->Args(), &model);
}

}  // namespace
}  // namespace cv
