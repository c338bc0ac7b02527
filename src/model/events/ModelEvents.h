/*
 * Ties event names to the types of their arguments at compile time. A raiser constructs one of the
 * aliases or classes, whose base checks the argument and stores it with the initiator, and hands
 * it to the EventManager, which finds the subscribers by Name. A TypedEventProcessor for the same
 * argument type then receives it; one for another type throws InvalidCastException. Extra members,
 * such as a temporary id, are not part of Args and are reached by casting to the event's own
 * class.
 */
#pragma once
// The event vocabulary of the model: one name constant and one line per event, an alias of
// the ModelEvent template (a few events with extra members or a fixed initiator derive from
// it). Subscribers subscribe by the name alone, so the texts (misspellings included) are part
// of the interface. Each constructor rejects a null argument where the event requires one.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/players/ChatMessage.h"
#include "model/elements/ElementAnimationState.h"
#include "base/EnumNames.h"
#include "base/Errors.h"
#include "model/events/Event.h"
#include "model/Model.h"
#include "model/events/ModelEvent.h"
#include "service/records/TableRecords.h"

namespace cv {

class ContainerBase;
class Deck;

// The notices of "Model.System.Notification".
enum class Model::SystemNotificationCode : int32_t {
    // The numbers are written out, so a code added at the end leaves the others as they are. A new
    // code also belongs in the CV_ENUM_NAMES list at the end of the file, which repeats these
    // names in this order.
    SetupSaved = 0,
    SetupSavedAndPublished = 1,
    SetupSaveFailed = 2,
    CameraSaved = 3,
    CameraSaveFailed = 4,
    PlayerCameraSaved = 5,
    // Some codes share their name with a constant in Model::Events: this one is a notice inside
    // "Model.System.Notification", while Model::Events::PlayerEnteredGame names an event of its
    // own that carries the player.
    PlayerEnteredGame = 6,
    PlayerLeftGame = 7,
    PlayerLeftSeat = 8,
    PlayerTookSeat = 9,
    PlayerKicked = 10,
    HostTransfered = 11,
    PlayerChangedColor = 12,
    GameStarted = 13,
    GamePaused = 14,
    GameResumed = 15,
    GameRestarted = 16,
    GameChanged = 17,
    ExceededRandomElementsNumber = 18,
    ErrorAddingAsElementIsPublishing = 19,
    BugreportSent = 20,
    TurnPassedToPlayer = 21,
    TurnbasedModeChanged = 22,
    PhotonClientProxyRequested = 23,
    CameraLocked = 24,
    CameraUnlocked = 25,
    // A local game's save could not be read and was kept aside.
    LocalSaveSetAside = 26,
};

// The argument of "GameConnection.State.Notification".
enum class Model::ConnectionNotification : int32_t {
    // Zero is a real state, so a value-initialised ConnectionNotification reads as Disconnected.
    Disconnected = 0,
    Connected = 1,
    ReconnectFailed = 2,
    Reconnected = 3,
    ReconnectedLite = 4,
};

// A system notice: its code and the values its text needs (players, seats, seat colours,
// UTC time stamps), in the order the raiser fills them. Copied by value.
struct Model::SystemNotificationData {
    // A default-made notice holds code 0, which is SetupSaved and not a neutral value.
    SystemNotificationCode Code{};
    // std::any gives a value back only as the exact type that was put in, so raiser and reader
    // have to agree on type and position for each code.
    std::vector<std::any> Parameters;

    SystemNotificationData() = default;
    SystemNotificationData(SystemNotificationCode code, std::vector<std::any> values)
        : Code(code), Parameters(std::move(values)) {}
};

// Serves as a scope only: it holds static constants, types and one static helper, and keeps no
// state. The template takes a name by reference, which is why the names are static members with an
// address and not plain literals. Two constants with the same text would give different types that
// the bus cannot tell apart.
class Model::Events {
    using ElementPtr = std::shared_ptr<Element>;
    using ElementList = std::vector<std::shared_ptr<Element>>;
    using PlayerPtr = std::shared_ptr<Player>;
    using SeatPtr = std::shared_ptr<Seat>;
    using DeckPtr = std::shared_ptr<Deck>;
    using ContainerPtr = std::shared_ptr<ContainerBase>;
    using PlayerIds = std::pair<std::shared_ptr<Player>, std::vector<int32_t>>;
    // Leaves the player out of an event's constructor. InitiatedBy then stays null unless a
    // derived class sets it, as CursorMovedEvent does.
    static constexpr auto None = EventInitiator::None;

public:
    // ---- Names -------------------------------------------------------------------------------
    static constexpr std::string_view ElementAdded = "Model.Element.Added";
    // The argument is an owning pointer, so the element lives at least as long as an event that is
    // queued or being delivered.
    static constexpr std::string_view ElementRemoved = "Model.Element.Removed";
    static constexpr std::string_view ElementPoped = "Model.Element.Poped";
    static constexpr std::string_view ElementMoved = "Model.Element.Moved";
    // The text has three p's. The bus finds subscribers by exact text, so code should use the
    // constant and not type the name out.
    static constexpr std::string_view ElementDropped = "Model.Element.Droppped";
    static constexpr std::string_view ElementDragRelease = "Model.Element.DragRelease";
    static constexpr std::string_view ElementPositionSynced = "Model.Element.PositionSynced";
    // Easily confused with the next one: this text says SingleElementSynced and carries one
    // element, while ElementsSynced has the shorter "Model.Element.Synced" and carries a list.
    static constexpr std::string_view ElementSynced = "Model.Element.SingleElementSynced";
    // The list has no check, so an empty one goes through; with a parameter name in its alias, an
    // empty list would be refused.
    static constexpr std::string_view ElementsSynced = "Model.Element.Synced";
    static constexpr std::string_view ElementControlChanged = "Model.Element.ControlChanged";
    static constexpr std::string_view ElementAbortControl = "Model.Element.ControlAbort";
    static constexpr std::string_view ElementSelectionChanged = "Model.Element.Selected";
    static constexpr std::string_view ElementLockChanged = "Model.Element.LockChanged";
    static constexpr std::string_view ElementVisibilityChanged = "Model.Element.VisibilityChanged";
    static constexpr std::string_view ElementSimulationChanged = "Model.Element.SimulationChanged";
    static constexpr std::string_view ElementFaceChanged = "Model.Element.FaceChanged";
    static constexpr std::string_view ElementFlipped = "Model.Element.Flipped";
    static constexpr std::string_view ElementAnimationStateChanged = "Model.Element.AnimationStateChanged";
    // No null check and no initiator: a subscriber has to test the element before using it.
    static constexpr std::string_view HiddenAreaElementTransfer = "Model.Element.HiddenAreaTransfer";
    // Carries a pair of a player and ids, as do the two transfers to the table. A pair has neither
    // empty() nor a test for null, so a parameter name in the alias would not compile, and a null
    // player goes through.
    static constexpr std::string_view ElementsMovedToHand = "Model.Element.MovedTohand";
    static constexpr std::string_view ImposibleUserAction = "Model.Element.ImposibleUserAction";
    // The argument is a plain Element pointer, as it is for a counter's change; a subscriber casts
    // it to reach the derived class.
    static constexpr std::string_view DiceLaunched = "Model.Dice.Launched";
    static constexpr std::string_view CounterValueChanged = "Model.Counter.ValueChanged";
    static constexpr std::string_view CursorMoved = "Model.Cursor.Moved";
    // The argument is a string, and an empty one is refused like a null pointer, because Checked
    // tests empty() where a type has it.
    static constexpr std::string_view NetworkSoundsPlayed = "Model.Audio.SoundPlayed";
    static constexpr std::string_view ElementPartyStateChanged = "Model.Element.PartyStateChanged";
    static constexpr std::string_view DeckPushed = "Model.Deck.Pushed";
    static constexpr std::string_view DeckPop = "Model.Deck.Pop";
    static constexpr std::string_view DeckShuffled = "Model.Deck.Shuffled";
    static constexpr std::string_view DeckValidate = "Model.Deck.Validated";
    static constexpr std::string_view DeckInvalidate = "Model.Deck.Invalidated";
    static constexpr std::string_view ContainerPushed = "Model.Container.Pushed";
    static constexpr std::string_view ContainerPop = "Model.Container.Pop";
    static constexpr std::string_view SeatUpdated = "Model.Seat.Updated";
    // Carries the Model as a raw pointer, which keeps nothing alive: the model has to outlive the
    // event, also while it waits in the queue. The same holds for the other events with a Model*
    // argument.
    static constexpr std::string_view SeatsRefreshed = "Model.Seats.Refreshed";
    static constexpr std::string_view SeatHandUpdated = "Model.Seats.HandUpdated";
    static constexpr std::string_view ElementsStartTransferToTable = "Model.Seats.StartTransferToTable";
    static constexpr std::string_view ElementsTransferToTable = "Model.Seats.TransferToTable";
    // The three camera events and the colour request accept a null seat, so a subscriber must test
    // it; SeatUpdated and SeatHandUpdated refuse one.
    static constexpr std::string_view SeatGoToDefaultCamera = "Model.Seats.GoToDefaultCamera";
    static constexpr std::string_view SeatGoToLastCamera = "Model.Seats.GoToLastCamera";
    static constexpr std::string_view SeatUpdateDefaultCamera = "Model.Seats.UpdateDefaultCamera";
    static constexpr std::string_view SeatRequestColorChange = "Model.Seats.RequestColorChange";
    // The argument of this and the next two is the seat, not the new status, and the initiator is
    // taken from that seat.
    static constexpr std::string_view TextStatusSet = "Model.TextStatus.StatusSet";
    static constexpr std::string_view AfkStatusSet = "Model.AfkStatus.StatusSet";
    static constexpr std::string_view UpdateTurnbased = "Model.Turnbased.TurnPassed";
    static constexpr std::string_view PlayerJoined = "Model.Player.Joined";
    static constexpr std::string_view PlayerLeft = "Model.Player.Left";
    static constexpr std::string_view PlayerEnteredGame = "Model.Player.EnteredGame";
    // The four friend events carry an int64_t without a check. A check would test !args and refuse
    // 0, so adding a parameter name would change which values get through.
    static constexpr std::string_view FriendAdded = "Model.Player.FriendAdded";
    static constexpr std::string_view FriendNotAdded = "Model.Player.FriendNotAdded";
    static constexpr std::string_view FriendRemoved = "Model.Player.FriendRemoved";
    static constexpr std::string_view FriendNotRemoved = "Model.Player.FriendNotRemoved";
    static constexpr std::string_view PlayersScoreChanged = "Model.Players.Score.Changed";
    static constexpr std::string_view GameStatusChanged = "Model.Game.Status.Changed";
    static constexpr std::string_view TableSettingsSet = "Model.TableSettingsSet";
    static constexpr std::string_view ShowRules = "Model.ShowRules";
    static constexpr std::string_view GoToMenu = "Model.GoToMenu";
    // Both chat events carry a list, even for a single message. Args gives a reference to it,
    // while Value copies it whole into a std::any.
    static constexpr std::string_view ChatLogLoaded = "Model.Chat.LogLoaded";
    static constexpr std::string_view ChatMessageRecieved = "Model.Chat.MessageRecieved";
    static constexpr std::string_view SystemNotificationRaised = "Model.System.Notification";
    static constexpr std::string_view ModelLoadStart = "Model.LoadStart";
    static constexpr std::string_view ModelLoaded = "Model.Loaded";
    static constexpr std::string_view ModelLoadAborted = "Model.LoadAborted";
    static constexpr std::string_view ModelEmpty = "Model.Empty";
    static constexpr std::string_view ModelUnloadResources = "Model.UnloadReources";
    static constexpr std::string_view SuggestedServerAquired = "Model.SuggestedServerAquired";
    // The three error events carry an int64_t and, unlike the friend events, can name an
    // initiator.
    static constexpr std::string_view ElementLoadingError = "Model.Error.ElementLoadingError";
    static constexpr std::string_view CreateSetupElementError = "Model.Error.CreateSetupElementError";
    static constexpr std::string_view ExceededRandomElementsNumber = "Model.Error.ExeededRandomElementNumber";
    static constexpr std::string_view AuthenticationRequired = "Model.Session.AuthRequired";
    static constexpr std::string_view SessionLimitsAchieved = "Model.Session.LimitsAchieved";
    static constexpr std::string_view ConnectToSteamLobby = "Model.Steam.ConnectToLobby";
    // For the exit, help and learn-more events the player is the argument, not the initiator:
    // InitiatedBy stays null, and Args may be null as well.
    static constexpr std::string_view ApplicationExit = "Application.Exit";
    static constexpr std::string_view ShowHelp = "Application.Help";
    static constexpr std::string_view LearnMore = "Application.LearnMore";
    static constexpr std::string_view ShowSettingsDialog = "Application.ShowSettings";
    static constexpr std::string_view AbandonGame = "Application.AbandonGame";
    static constexpr std::string_view NotifyAbandonGame = "Application.NotifyAbandonGame";
    // Carries the connection itself and refuses null; the next one carries only a
    // ConnectionNotification, an enum class that has no null to test.
    static constexpr std::string_view GameConnectionStateChanged = "GameConnection.State.Changed";
    static constexpr std::string_view ConnectionStateNotification = "GameConnection.State.Notification";
    static constexpr std::string_view BagPushed = "Model.Bag.Pushed";
    static constexpr std::string_view BagPop = "Model.Bag.Pop";

    // ---- Classes: name, argument, the parameter refused when null, initiator -------------------
    using ElementAddedEvent = ModelEvent<ElementAdded, ElementPtr, "element">;
    using ElementRemovedEvent = ModelEvent<ElementRemoved, ElementPtr, "element">;
    using ElementPopedEvent = ModelEvent<ElementPoped, ElementPtr, "element">;
    using ElementMovedEvent = ModelEvent<ElementMoved, ElementPtr, "element">;
    using ElementDroppedEvent = ModelEvent<ElementDropped, ElementPtr, "element">;
    using ElementDragReleaseEvent = ModelEvent<ElementDragRelease, ElementPtr, "element">;
    using ElementPositionSyncedEvent = ModelEvent<ElementPositionSynced, ElementPtr, "element">;
    using ElementSyncedEvent = ModelEvent<ElementSynced, ElementPtr, "element">;
    using ElementsSyncedEvent = ModelEvent<ElementsSynced, ElementList>;
    using ElementControlEvent = ModelEvent<ElementControlChanged, ElementPtr, "element">;
    using AbortControlEvent = ModelEvent<ElementAbortControl, ElementPtr, "element">;
    using ElementSelectionChangedEvent = ModelEvent<ElementSelectionChanged, ElementPtr, "element">;
    using ElementVisibilityChangedEvent = ModelEvent<ElementVisibilityChanged, ElementPtr, "element", None>;
    using ElementSimulationEvent = ModelEvent<ElementSimulationChanged, ElementPtr, "element">;
    using ElementFaceChangedEvent = ModelEvent<ElementFaceChanged, ElementPtr, "element">;
    using ElementFlippedEvent = ModelEvent<ElementFlipped, ElementPtr, "element">;
    using HiddenAreaElementTransferEvent = ModelEvent<HiddenAreaElementTransfer, ElementPtr, "", None>;
    using ElementsMovedToHandEvent = ModelEvent<ElementsMovedToHand, PlayerIds, "", None>;
    using DiceLaunchedEvent = ModelEvent<DiceLaunched, ElementPtr, "element">;
    using ElementPartyStateChangedEvent = ModelEvent<ElementPartyStateChanged, std::vector<ElementPartyState>, "", None>;
    using DeckShuffledEvent = ModelEvent<DeckShuffled, DeckPtr, "deck">;
    using SeatUpdatedEvent = ModelEvent<SeatUpdated, SeatPtr, "seat", None>;
    using SeatsRefreshedEvent = ModelEvent<SeatsRefreshed, Model*, "model", None>;
    using SeatHandUpdatedEvent = ModelEvent<SeatHandUpdated, SeatPtr, "seat", None>;
    using ElementsStartTransferToTableEvent = ModelEvent<ElementsStartTransferToTable, PlayerIds, "", None>;
    using ElementsTransferToTableEvent = ModelEvent<ElementsTransferToTable, PlayerIds, "", None>;
    using SeatGoToCameraEvent = ModelEvent<SeatGoToDefaultCamera, SeatPtr, "", None>;
    using SeatGoToLastCameraEvent = ModelEvent<SeatGoToLastCamera, SeatPtr, "", None>;
    using SeatUpdateCameraEvent = ModelEvent<SeatUpdateDefaultCamera, SeatPtr, "", None>;
    using SeatRequestColorChangeEvent = ModelEvent<SeatRequestColorChange, SeatPtr, "", None>;
    using PlayerJoinedEvent = ModelEvent<PlayerJoined, PlayerPtr, "player", None>;
    using PlayerLeftEvent = ModelEvent<PlayerLeft, PlayerPtr, "player", None>;
    using PlayerEnteredGameEvent = ModelEvent<PlayerEnteredGame, PlayerPtr, "player", None>;
    using FriendAddedEvent = ModelEvent<FriendAdded, int64_t, "", None>;
    using FriendNotAddedEvent = ModelEvent<FriendNotAdded, int64_t, "", None>;
    using FriendRemovedEvent = ModelEvent<FriendRemoved, int64_t, "", None>;
    using FriendNotRemovedEvent = ModelEvent<FriendNotRemoved, int64_t, "", None>;
    using PlayersScoreChangedEvent = ModelEvent<PlayersScoreChanged, Model*, "model", None>;
    using GameStatusChangedEvent = ModelEvent<GameStatusChanged, std::shared_ptr<Game>, "game">;
    using ShowRulesEvent = ModelEvent<ShowRules, Model*, "model", None>;
    using GoToMenuEvent = ModelEvent<GoToMenu, Model*, "model", None>;
    using ChatLogLoadedEvent = ModelEvent<ChatLogLoaded, std::vector<ChatMessage>, "", None>;
    using ChatMessageRecievedEvent = ModelEvent<ChatMessageRecieved, std::vector<ChatMessage>, "", None>;
    using ModelLoadStartEvent = ModelEvent<ModelLoadStart, Model*, "model">;
    using ModelLoadedEvent = ModelEvent<ModelLoaded, Model*, "model">;
    using ModelLoadAbortedEvent = ModelEvent<ModelLoadAborted, Model*, "model">;
    using ModelEmptyEvent = ModelEvent<ModelEmpty, Model*, "model">;
    using ModelUnloadRresourcesEvent = ModelEvent<ModelUnloadResources, Model*, "model">;
    using LoadElementErrorEvent = ModelEvent<ElementLoadingError, int64_t>;
    using CreateSetupElementErrorEvent = ModelEvent<CreateSetupElementError, int64_t>;
    using ExceededRandomElementsNumberEvent = ModelEvent<ExceededRandomElementsNumber, int64_t>;
    using AuthenticationRequiredEvent = ModelEvent<AuthenticationRequired, Model*, "model", None>;
    using SessionLimitsAchievedEvent = ModelEvent<SessionLimitsAchieved, Model*, "model", None>;
    using ConnectToSteamEvent = ModelEvent<ConnectToSteamLobby, Model*, "", None>;
    using ApplicationExitEvent = ModelEvent<ApplicationExit, PlayerPtr, "", None>;
    using ShowHelpEvent = ModelEvent<ShowHelp, PlayerPtr, "", None>;
    using LearnMoreEvent = ModelEvent<LearnMore, PlayerPtr, "", None>;
    using ShowSettingsDialogEvent = ModelEvent<ShowSettingsDialog, Model*, "", None>;
    using AbandonGameEvent = ModelEvent<AbandonGame, Model*, "", None>;
    using NotifyAbandonGameEvent = ModelEvent<NotifyAbandonGame, Model*, "", None>;
    using GameConnectionStateChangedEvent = ModelEvent<GameConnectionStateChanged, std::shared_ptr<GameConnection>, "game", None>;
    using ConnectionStateNotificationEvent = ModelEvent<ConnectionStateNotification, ConnectionNotification, "", None>;

    // ---- Events with extra members or a fixed initiator ----------------------------------------
    class ElementLockChangedEvent : public ModelEvent<ElementLockChanged, ElementList> {
    public:
        // The player comes first here, the reverse of the base constructor. An empty list is
        // accepted.
        ElementLockChangedEvent(PlayerPtr initiatedBy, ElementList elements)
            : ModelEvent(std::move(elements), std::move(initiatedBy)) {}
    };

    class ElementAnimationStateChangedEvent : public ModelEvent<ElementAnimationStateChanged, ElementPtr, "element"> {
    public:
        // A null element throws in the base before State is set, so an event that exists has an
        // element.
        ElementAnimationStateChangedEvent(ElementPtr args, ElementAnimationState state, PlayerPtr initiatedBy = nullptr)
            : ModelEvent(std::move(args), std::move(initiatedBy)), State(state) {}
        // A TypedEventProcessor hands over an EventOf<T>, so a subscriber casts to this class to
        // read State.
        ElementAnimationState State;
    };

    class ImposibleUserActionEvent : public ModelEvent<ImposibleUserAction, ElementPtr> {
    public:
        // The null element gets through because this event has no parameter name to check. Args is
        // therefore null here and must not be followed; only the initiator tells anything.
        explicit ImposibleUserActionEvent(PlayerPtr initiatedBy) : ModelEvent(nullptr, std::move(initiatedBy)) {}
    };

    class CounterValueChangedEvent : public ModelEvent<CounterValueChanged, ElementPtr, "counter"> {
    public:
        CounterValueChangedEvent(ElementPtr args, PlayerPtr initiatedBy, bool animated)
            : ModelEvent(std::move(args), std::move(initiatedBy)), Animated(animated) {}
        // Show the change animated.
        bool Animated;
    };

    // The initiator is the moving player.
    class CursorMovedEvent : public ModelEvent<CursorMoved, PlayerPtr, "player", None> {
    public:
        // Reads Args() and not args, which has been moved from and is empty by now. The argument
        // and the initiator are the same player, and a null one is refused before this body runs.
        explicit CursorMovedEvent(PlayerPtr args) : ModelEvent(std::move(args)) { SetInitiatedBy(Args()); }
    };

    class NetworkSoundsPlayedEvent : public ModelEvent<NetworkSoundsPlayed, std::string, "alias"> {
    public:
        NetworkSoundsPlayedEvent(std::string args, std::vector<int32_t> elementIds, PlayerPtr initiatedBy = nullptr)
            : ModelEvent(std::move(args), std::move(initiatedBy)), ElementIds(std::move(elementIds)) {}
        std::vector<int32_t> ElementIds;
    };

    // A change of a deck's or a container's cards, with the cards it moved.
    template <const std::string_view& TName, class TArgs, EventParam TParam>
    class WithElements : public ModelEvent<TName, TArgs, TParam> {
    public:
        // The base depends on template parameters, so it is spelled out with its arguments; the
        // short name ModelEvent works only in the classes that are not templates.
        WithElements(TArgs args, ElementList elements, PlayerPtr initiatedBy = nullptr)
            : ModelEvent<TName, TArgs, TParam>(std::move(args), std::move(initiatedBy)), Elements(std::move(elements)) {}
        // Not checked: the list may be empty or hold null pointers. Value returns only the deck or
        // the container.
        ElementList Elements;
    };
    using DeckPushedEvent = WithElements<DeckPushed, DeckPtr, "deck">;
    using DeckPopEvent = WithElements<DeckPop, DeckPtr, "deck">;
    using ContainerPushedEvent = WithElements<ContainerPushed, ContainerPtr, "container">;
    using ContainerPopEvent = WithElements<ContainerPop, ContainerPtr, "container">;

    // The outcome of a locally made deck, with the temporary id it had.
    template <const std::string_view& TName>
    class WithTemporaryId : public ModelEvent<TName, DeckPtr, "deck"> {
    public:
        WithTemporaryId(DeckPtr args, PlayerPtr initiatedBy, int32_t temporaryId)
            : ModelEvent<TName, DeckPtr, "deck">(std::move(args), std::move(initiatedBy)), TemporaryId(temporaryId) {}
        int32_t TemporaryId;
    };
    using DeckValidatedEvent = WithTemporaryId<DeckValidate>;
    using DeckInvalidateEvent = WithTemporaryId<DeckInvalidate>;

    // A seat's change whose initiator is the seat's player.
    template <const std::string_view& TName>
    class BySeatPlayer : public ModelEvent<TName, SeatPtr, "seat", None> {
    public:
        // A null seat throws in the base constructor, so the body can dereference Args().
        explicit BySeatPlayer(SeatPtr args) : ModelEvent<TName, SeatPtr, "seat", None>(std::move(args)) {
            // The player is read once, at construction: if the seat changes hands while the event
            // is queued, InitiatedBy still gives the earlier player. The this-> is needed because
            // the base depends on TName.
            this->SetInitiatedBy(PlayerOf(*this->Args()));
        }
    };
    using TextStatusSetEvent = BySeatPlayer<TextStatusSet>;
    using SetAfkStatusEvent = BySeatPlayer<AfkStatusSet>;
    using UpdateTurnbasedEvent = BySeatPlayer<UpdateTurnbased>;

    // The initiator is read at construction, so a later change of the current player does not
    // reach an event still in the queue.
    class TableSettingsSetEvent : public ModelEvent<TableSettingsSet, Model*, "model", None> {
    public:
        // The initiator is the model's current player.
        explicit TableSettingsSetEvent(Model* args);
    };

    // The code and its values form the argument together, so a subscriber gets both through Args
    // without a cast to this class.
    class SystemNotificationEvent : public ModelEvent<SystemNotificationRaised, SystemNotificationData, "", None> {
    public:
        SystemNotificationEvent(SystemNotificationCode code, std::vector<std::any> values);
    };

    class SuggestedServerAquiredEvent : public ModelEvent<SuggestedServerAquired, Model*, "model"> {
    public:
        // Writes the debug line "SuggestedServerAquiredEvent".
        explicit SuggestedServerAquiredEvent(Model* args, PlayerPtr initiatedBy = nullptr);
    };

private:
    // Defined in ModelEvents.cpp, where Seat is a complete type, so BySeatPlayer can call it here
    // with Seat only declared.
    static std::shared_ptr<Player> PlayerOf(const Seat& seat);
};

}  // namespace cv

// Stands outside namespace cv, hence the full names. The order matches the enum, from SetupSaved
// at 0 to LocalSaveSetAside at 26.
CV_ENUM_NAMES(cv::Model::SystemNotificationCode, SetupSaved, SetupSavedAndPublished, SetupSaveFailed, CameraSaved,
              CameraSaveFailed, PlayerCameraSaved, PlayerEnteredGame, PlayerLeftGame, PlayerLeftSeat, PlayerTookSeat,
              PlayerKicked, HostTransfered, PlayerChangedColor, GameStarted, GamePaused, GameResumed, GameRestarted,
              GameChanged, ExceededRandomElementsNumber, ErrorAddingAsElementIsPublishing, BugreportSent,
              TurnPassedToPlayer, TurnbasedModeChanged, PhotonClientProxyRequested, CameraLocked, CameraUnlocked,
              LocalSaveSetAside);
CV_ENUM_NAMES(cv::Model::ConnectionNotification, Disconnected, Connected, ReconnectFailed, Reconnected, ReconnectedLite);
