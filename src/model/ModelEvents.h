/*
 * Turns changes in the model into typed objects: a nested class carries its payload in EventOf and
 * answers Name() with one of the text constants at the top of Events. A constructor takes the
 * payload, in many cases tests it with NotNull or NotEmpty, hands it to the base together with the
 * initiating player if one is given, and then fills its own extra fields. Payloads held by
 * shared_ptr share ownership of their object, whereas a Model* payload does not own the model.
 * Constructors that need more than the types seen here are only declared.
 */
#pragma once
// The event vocabulary of the model: one name constant and one class per event. Subscribers
// subscribe by the name alone, so the texts (misspellings included) are part of the
// interface. Each constructor rejects a null argument where the event requires one.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/ChatMessage.h"
#include "model/ElementAnimationState.h"
#include "base/EnumNames.h"
#include "base/Errors.h"
#include "model/Event.h"
#include "model/Model.h"
#include "service/TableRecords.h"

namespace cv {

// Forward declarations are enough here, because a shared_ptr to an incomplete type can be moved,
// tested for null and destroyed. Code that calls members of the deck or container in a payload, or
// converts the pointer to a base class, has to include the full class.
class ContainerBase;
class Deck;

// The notices of "Model.System.Notification".
enum class Model::SystemNotificationCode : int32_t {
    // The enum is completed outside its class, so its declaration inside Model has to use the same
    // int32_t underlying type. The numbers run from 0 to 25 without a gap, and 0 is a real notice,
    // not a "no notice" value.
    SetupSaved = 0,
    SetupSavedAndPublished = 1,
    SetupSaveFailed = 2,
    CameraSaved = 3,
    CameraSaveFailed = 4,
    PlayerCameraSaved = 5,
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
    // Events has a constant of the same name. The two do not clash because this enum is scoped:
    // this one is a code inside a system notification, the constant names an event of its own that
    // carries a number.
    ExceededRandomElementsNumber = 18,
    ErrorAddingAsElementIsPublishing = 19,
    BugreportSent = 20,
    TurnPassedToPlayer = 21,
    TurnbasedModeChanged = 22,
    PhotonClientProxyRequested = 23,
    CameraLocked = 24,
    CameraUnlocked = 25,
};

// The argument of "GameConnection.State.Notification".
enum class Model::ConnectionNotification : int32_t {
    // As the zero value, this is also what a value-initialised ConnectionNotification holds.
    Disconnected = 0,
    Connected = 1,
    ReconnectFailed = 2,
    Reconnected = 3,
    // Distinct from Reconnected: a test for value 3 alone does not catch this one, so a subscriber
    // that treats both alike has to name both.
    ReconnectedLite = 4,
};

// A system notice: its code and the values its text needs (players, seats, seat colours,
// UTC time stamps), in the order the raiser fills them. Copied by value.
struct Model::SystemNotificationData {
    // The braces zero the code, so a default-built notice reads as SetupSaved (0) with no
    // parameters. Code that starts from the default constructor has to set the code itself.
    SystemNotificationCode Code{};
    // std::any remembers the exact type put in: a value stored as std::shared_ptr<Player> cannot
    // be taken out as Player* or as std::shared_ptr<Seat>. Raiser and reader therefore have to
    // agree on the position and on the exact type of a value. Copying the vector copies each
    // value, but a copied shared_ptr still points to the same object.
    std::vector<std::any> Parameters;

    SystemNotificationData() = default;
    // Takes the list by value and moves it on, so a caller that passes a temporary pays for no
    // copy. Neither the number nor the types of the values are compared with the code.
    SystemNotificationData(SystemNotificationCode code, std::vector<std::any> values)
        : Code(code), Parameters(std::move(values)) {}
};

// Puts names and classes in one scope, so a Name() method finds its constant without a qualifier.
// The event classes may call the private helpers although these are declared at the very end:
// nested classes have access to private members of the enclosing class, and member function bodies
// are compiled as if all of Events were already known.
class Model::Events {
public:
    // ---- Names -------------------------------------------------------------------------------
    static constexpr std::string_view ElementAdded = "Model.Element.Added";
    // These constants are constexpr and thus inline, so several source files can include the
    // header without duplicate definitions. They view string literals, which last as long as the
    // program, so a view returned by Name() cannot dangle.
    static constexpr std::string_view ElementRemoved = "Model.Element.Removed";
    static constexpr std::string_view ElementPoped = "Model.Element.Poped";
    static constexpr std::string_view ElementMoved = "Model.Element.Moved";
    // The text has three p's, so a hand-typed "Model.Element.Dropped" is a different string and
    // does not match. Subscribe through the constant.
    static constexpr std::string_view ElementDropped = "Model.Element.Droppped";
    static constexpr std::string_view ElementDragRelease = "Model.Element.DragRelease";
    static constexpr std::string_view ElementPositionSynced = "Model.Element.PositionSynced";
    // Easily confused with the next constant: this one stands for a single element and its text
    // says SingleElementSynced, while the plain "Model.Element.Synced" belongs to the list event.
    // The payload types differ too, one shared_ptr here and a vector there.
    static constexpr std::string_view ElementSynced = "Model.Element.SingleElementSynced";
    static constexpr std::string_view ElementsSynced = "Model.Element.Synced";
    static constexpr std::string_view ElementControlChanged = "Model.Element.ControlChanged";
    static constexpr std::string_view ElementAbortControl = "Model.Element.ControlAbort";
    // Constant and text differ: a search for "SelectionChanged" finds the constant, but the string
    // that subscribers see ends in "Selected".
    static constexpr std::string_view ElementSelectionChanged = "Model.Element.Selected";
    static constexpr std::string_view ElementLockChanged = "Model.Element.LockChanged";
    static constexpr std::string_view ElementVisibilityChanged = "Model.Element.VisibilityChanged";
    static constexpr std::string_view ElementSimulationChanged = "Model.Element.SimulationChanged";
    static constexpr std::string_view ElementFaceChanged = "Model.Element.FaceChanged";
    static constexpr std::string_view ElementFlipped = "Model.Element.Flipped";
    static constexpr std::string_view ElementAnimationStateChanged = "Model.Element.AnimationStateChanged";
    static constexpr std::string_view HiddenAreaElementTransfer = "Model.Element.HiddenAreaTransfer";
    // The h in "MovedTohand" is lower case, and string comparison is case-sensitive.
    static constexpr std::string_view ElementsMovedToHand = "Model.Element.MovedTohand";
    static constexpr std::string_view ImposibleUserAction = "Model.Element.ImposibleUserAction";
    static constexpr std::string_view DiceLaunched = "Model.Dice.Launched";
    static constexpr std::string_view CounterValueChanged = "Model.Counter.ValueChanged";
    static constexpr std::string_view CursorMoved = "Model.Cursor.Moved";
    static constexpr std::string_view NetworkSoundsPlayed = "Model.Audio.SoundPlayed";
    static constexpr std::string_view ElementPartyStateChanged = "Model.Element.PartyStateChanged";
    static constexpr std::string_view DeckPushed = "Model.Deck.Pushed";
    static constexpr std::string_view DeckPop = "Model.Deck.Pop";
    static constexpr std::string_view DeckShuffled = "Model.Deck.Shuffled";
    static constexpr std::string_view DeckValidate = "Model.Deck.Validated";
    static constexpr std::string_view DeckInvalidate = "Model.Deck.Invalidated";
    static constexpr std::string_view ContainerPushed = "Model.Container.Pushed";
    static constexpr std::string_view ContainerPop = "Model.Container.Pop";
    // This text starts with "Model.Seat.", while the eight that follow start with "Model.Seats.".
    // A filter on the plural prefix would miss this event.
    static constexpr std::string_view SeatUpdated = "Model.Seat.Updated";
    static constexpr std::string_view SeatsRefreshed = "Model.Seats.Refreshed";
    static constexpr std::string_view SeatHandUpdated = "Model.Seats.HandUpdated";
    static constexpr std::string_view ElementsStartTransferToTable = "Model.Seats.StartTransferToTable";
    static constexpr std::string_view ElementsTransferToTable = "Model.Seats.TransferToTable";
    static constexpr std::string_view SeatGoToDefaultCamera = "Model.Seats.GoToDefaultCamera";
    static constexpr std::string_view SeatGoToLastCamera = "Model.Seats.GoToLastCamera";
    static constexpr std::string_view SeatUpdateDefaultCamera = "Model.Seats.UpdateDefaultCamera";
    static constexpr std::string_view SeatRequestColorChange = "Model.Seats.RequestColorChange";
    static constexpr std::string_view TextStatusSet = "Model.TextStatus.StatusSet";
    static constexpr std::string_view AfkStatusSet = "Model.AfkStatus.StatusSet";
    // The text speaks of a passed turn, the constant of an update; both mean the event raised by
    // UpdateTurnbasedEvent.
    static constexpr std::string_view UpdateTurnbased = "Model.Turnbased.TurnPassed";
    static constexpr std::string_view PlayerJoined = "Model.Player.Joined";
    static constexpr std::string_view PlayerLeft = "Model.Player.Left";
    // Also the name of a SystemNotificationCode. This event hands over the player as its payload,
    // whereas the code travels inside SystemNotificationData.
    static constexpr std::string_view PlayerEnteredGame = "Model.Player.EnteredGame";
    static constexpr std::string_view FriendAdded = "Model.Player.FriendAdded";
    static constexpr std::string_view FriendNotAdded = "Model.Player.FriendNotAdded";
    static constexpr std::string_view FriendRemoved = "Model.Player.FriendRemoved";
    static constexpr std::string_view FriendNotRemoved = "Model.Player.FriendNotRemoved";
    static constexpr std::string_view PlayersScoreChanged = "Model.Players.Score.Changed";
    static constexpr std::string_view GameStatusChanged = "Model.Game.Status.Changed";
    static constexpr std::string_view TableSettingsSet = "Model.TableSettingsSet";
    static constexpr std::string_view ShowRules = "Model.ShowRules";
    static constexpr std::string_view GoToMenu = "Model.GoToMenu";
    static constexpr std::string_view ChatLogLoaded = "Model.Chat.LogLoaded";
    static constexpr std::string_view ChatMessageRecieved = "Model.Chat.MessageRecieved";
    static constexpr std::string_view SystemNotificationRaised = "Model.System.Notification";
    static constexpr std::string_view ModelLoadStart = "Model.LoadStart";
    static constexpr std::string_view ModelLoaded = "Model.Loaded";
    static constexpr std::string_view ModelLoadAborted = "Model.LoadAborted";
    static constexpr std::string_view ModelEmpty = "Model.Empty";
    static constexpr std::string_view ModelUnloadResources = "Model.UnloadReources";
    static constexpr std::string_view SuggestedServerAquired = "Model.SuggestedServerAquired";
    // The three "Model.Error." events carry an int64_t as payload, not an element pointer, so a
    // handler has no object to work on.
    static constexpr std::string_view ElementLoadingError = "Model.Error.ElementLoadingError";
    static constexpr std::string_view CreateSetupElementError = "Model.Error.CreateSetupElementError";
    static constexpr std::string_view ExceededRandomElementsNumber = "Model.Error.ExeededRandomElementNumber";
    static constexpr std::string_view AuthenticationRequired = "Model.Session.AuthRequired";
    static constexpr std::string_view SessionLimitsAchieved = "Model.Session.LimitsAchieved";
    static constexpr std::string_view ConnectToSteamLobby = "Model.Steam.ConnectToLobby";
    // The constructors behind the six "Application." names do not check their payload, so a
    // handler has to be ready for a null pointer. The first three carry a player, the last three
    // the model.
    static constexpr std::string_view ApplicationExit = "Application.Exit";
    static constexpr std::string_view ShowHelp = "Application.Help";
    static constexpr std::string_view LearnMore = "Application.LearnMore";
    static constexpr std::string_view ShowSettingsDialog = "Application.ShowSettings";
    static constexpr std::string_view AbandonGame = "Application.AbandonGame";
    static constexpr std::string_view NotifyAbandonGame = "Application.NotifyAbandonGame";
    // The two connection texts differ in payload: "Changed" brings the connection object,
    // "Notification" just a ConnectionNotification value.
    static constexpr std::string_view GameConnectionStateChanged = "GameConnection.State.Changed";
    static constexpr std::string_view ConnectionStateNotification = "GameConnection.State.Notification";
    static constexpr std::string_view BagPushed = "Model.Bag.Pushed";
    static constexpr std::string_view BagPop = "Model.Bag.Pop";

    // ---- Classes -----------------------------------------------------------------------------
    class ElementAddedEvent : public EventOf<std::shared_ptr<Element>> {
    public:
        // NotNull runs before the base is built, so a null element throws
        // ArgumentNullException("element") and no half-made event exists. A null initiatedBy is
        // accepted and is the default, so handlers must not assume that there is an initiator. The
        // explicit keyword stops an element pointer from turning into an event by accident.
        explicit ElementAddedEvent(std::shared_ptr<Element> args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "element"), std::move(initiatedBy)) {}
        // This override is what ties the class to its constant: returning a different one would
        // cut off those who subscribed to the old name, without a compile error.
        std::string_view Name() const override { return ElementAdded; }
    };

    class ElementRemovedEvent : public EventOf<std::shared_ptr<Element>> {
    public:
        // The payload is a shared_ptr, so a removed element stays alive as long as the event does,
        // even if the model has already let go of it.
        explicit ElementRemovedEvent(std::shared_ptr<Element> args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "element"), std::move(initiatedBy)) {}
        std::string_view Name() const override { return ElementRemoved; }
    };

    class ElementPopedEvent : public EventOf<std::shared_ptr<Element>> {
    public:
        // Carries the element alone, with no hint of where it came from. DeckPopEvent and
        // ContainerPopEvent are the ones that also hold the source.
        explicit ElementPopedEvent(std::shared_ptr<Element> args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "element"), std::move(initiatedBy)) {}
        std::string_view Name() const override { return ElementPoped; }
    };

    class ElementMovedEvent : public EventOf<std::shared_ptr<Element>> {
    public:
        // No coordinates are stored, neither old nor new. A handler reads them from the element,
        // and if it runs late it sees whatever the element holds by then.
        explicit ElementMovedEvent(std::shared_ptr<Element> args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "element"), std::move(initiatedBy)) {}
        std::string_view Name() const override { return ElementMoved; }
    };

    class ElementDroppedEvent : public EventOf<std::shared_ptr<Element>> {
    public:
        // The constructor is the same as that of ElementMovedEvent; just the name differs. A
        // handler that should react to both moving and dropping needs two subscriptions.
        explicit ElementDroppedEvent(std::shared_ptr<Element> args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "element"), std::move(initiatedBy)) {}
        std::string_view Name() const override { return ElementDropped; }
    };

    class ElementDragReleaseEvent : public EventOf<std::shared_ptr<Element>> {
    public:
        // Separate from ElementDroppedEvent although the payload is the same, so neither name
        // delivers the other event.
        explicit ElementDragReleaseEvent(std::shared_ptr<Element> args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "element"), std::move(initiatedBy)) {}
        std::string_view Name() const override { return ElementDragRelease; }
    };

    class ElementPositionSyncedEvent : public EventOf<std::shared_ptr<Element>> {
    public:
        // Says nothing about which values were synced beyond what its name tells; the element
        // itself has to be asked.
        explicit ElementPositionSyncedEvent(std::shared_ptr<Element> args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "element"), std::move(initiatedBy)) {}
        std::string_view Name() const override { return ElementPositionSynced; }
    };

    class ElementSyncedEvent : public EventOf<std::shared_ptr<Element>> {
    public:
        explicit ElementSyncedEvent(std::shared_ptr<Element> args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "element"), std::move(initiatedBy)) {}
        std::string_view Name() const override { return ElementSynced; }
    };

    class ElementsSyncedEvent : public EventOf<std::vector<std::shared_ptr<Element>>> {
    public:
        // The list is taken as it is: an empty vector is accepted, and so are null entries, since
        // there is no NotNull call here and that helper would test one pointer, not the contents
        // of a list. Handlers should loop in a way that copes with both.
        explicit ElementsSyncedEvent(std::vector<std::shared_ptr<Element>> args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(std::move(args), std::move(initiatedBy)) {}
        std::string_view Name() const override { return ElementsSynced; }
    };

    // The class name is shorter than its constant: this event travels as ElementControlChanged.
    class ElementControlEvent : public EventOf<std::shared_ptr<Element>> {
    public:
        explicit ElementControlEvent(std::shared_ptr<Element> args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "element"), std::move(initiatedBy)) {}
        std::string_view Name() const override { return ElementControlChanged; }
    };

    class AbortControlEvent : public EventOf<std::shared_ptr<Element>> {
    public:
        // A subscriber to ElementControlChanged does not receive this event, because an abort has
        // its own name, ElementAbortControl.
        explicit AbortControlEvent(std::shared_ptr<Element> args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "element"), std::move(initiatedBy)) {}
        std::string_view Name() const override { return ElementAbortControl; }
    };

    class ElementSelectionChangedEvent : public EventOf<std::shared_ptr<Element>> {
    public:
        // There is no flag for selected or deselected, so a handler has to look at the element to
        // learn which of the two happened.
        explicit ElementSelectionChangedEvent(std::shared_ptr<Element> args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "element"), std::move(initiatedBy)) {}
        std::string_view Name() const override { return ElementSelectionChanged; }
    };

    class ElementLockChangedEvent : public EventOf<std::vector<std::shared_ptr<Element>>> {
    public:
        // The initiator comes first here, the reverse of ElementSelectionChangedEvent, and has no
        // default; pass nullptr if there is none. One event covers a whole group of elements. The
        // new lock state is not part of it, and the list may be empty.
        ElementLockChangedEvent(std::shared_ptr<Player> initiatedBy, std::vector<std::shared_ptr<Element>> elements)
            : EventOf(std::move(elements), std::move(initiatedBy)) {}
        std::string_view Name() const override { return ElementLockChanged; }
    };

    class ElementVisibilityChangedEvent : public EventOf<std::shared_ptr<Element>> {
    public:
        // Takes no initiator, so this event cannot be used to find out who changed the visibility.
        explicit ElementVisibilityChangedEvent(std::shared_ptr<Element> args) : EventOf(NotNull(std::move(args), "element")) {}
        std::string_view Name() const override { return ElementVisibilityChanged; }
    };

    class ElementSimulationEvent : public EventOf<std::shared_ptr<Element>> {
    public:
        // The new simulation state is not stored; ElementSimulationChanged tells that it changed,
        // and the element has to supply the value.
        explicit ElementSimulationEvent(std::shared_ptr<Element> args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "element"), std::move(initiatedBy)) {}
        std::string_view Name() const override { return ElementSimulationChanged; }
    };

    class ElementFaceChangedEvent : public EventOf<std::shared_ptr<Element>> {
    public:
        // Neither the old nor the new face is passed along. A handler that needs the previous face
        // must have kept it from before.
        explicit ElementFaceChangedEvent(std::shared_ptr<Element> args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "element"), std::move(initiatedBy)) {}
        std::string_view Name() const override { return ElementFaceChanged; }
    };

    class ElementFlippedEvent : public EventOf<std::shared_ptr<Element>> {
    public:
        // Has its own name next to ElementFaceChanged; raising this event does not by itself raise
        // the other.
        explicit ElementFlippedEvent(std::shared_ptr<Element> args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "element"), std::move(initiatedBy)) {}
        std::string_view Name() const override { return ElementFlipped; }
    };

    class ElementAnimationStateChangedEvent : public EventOf<std::shared_ptr<Element>> {
    public:
        // The base is initialised first and State second, so a null element throws before State is
        // set.
        ElementAnimationStateChangedEvent(std::shared_ptr<Element> args, ElementAnimationState state, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "element"), std::move(initiatedBy)), State(state) {}
        // Stored in the event and thus fixed when it is raised: a handler that runs later still
        // sees this state, even if the element has moved on to another one.
        ElementAnimationState State;
        std::string_view Name() const override { return ElementAnimationStateChanged; }
    };

    class HiddenAreaElementTransferEvent : public EventOf<std::shared_ptr<Element>> {
    public:
        // Unlike the element events above, this one takes a null element without complaint, so the
        // handler has to test Args() before using it.
        explicit HiddenAreaElementTransferEvent(std::shared_ptr<Element> args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return HiddenAreaElementTransfer; }
    };

    class ElementsMovedToHandEvent : public EventOf<std::pair<std::shared_ptr<Player>, std::vector<int32_t>>> {
    public:
        // The pair joins a player with a list of integers in place of element pointers, so the
        // event keeps no element alive. Nothing is checked: the player may be null and the list
        // may be empty.
        explicit ElementsMovedToHandEvent(std::pair<std::shared_ptr<Player>, std::vector<int32_t>> args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return ElementsMovedToHand; }
    };

    class ImposibleUserActionEvent : public EventOf<std::shared_ptr<Element>> {
    public:
        // The payload is a null element in every case, because this event reports a player and not
        // an element. Handlers have to use the initiator and must not dereference Args().
        explicit ImposibleUserActionEvent(std::shared_ptr<Player> initiatedBy) : EventOf(nullptr, std::move(initiatedBy)) {}
        std::string_view Name() const override { return ImposibleUserAction; }
    };

    class DiceLaunchedEvent : public EventOf<std::shared_ptr<Element>> {
    public:
        // The payload is typed as a plain Element and no rolled value comes with it. Code that
        // needs dice behaviour has to downcast the pointer and test the result.
        explicit DiceLaunchedEvent(std::shared_ptr<Element> args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "element"), std::move(initiatedBy)) {}
        std::string_view Name() const override { return DiceLaunched; }
    };

    class CounterValueChangedEvent : public EventOf<std::shared_ptr<Element>> {
    public:
        // A null element is reported under the name "counter". As animated has no default,
        // initiatedBy cannot have one either, so callers write nullptr when nobody started the
        // change.
        CounterValueChangedEvent(std::shared_ptr<Element> args, std::shared_ptr<Player> initiatedBy, bool animated)
            : EventOf(NotNull(std::move(args), "counter"), std::move(initiatedBy)), Animated(animated) {}
        // Show the change animated.
        bool Animated;
        std::string_view Name() const override { return CounterValueChanged; }
    };

    class CursorMovedEvent : public EventOf<std::shared_ptr<Player>> {
    public:
        // The player is both payload and initiator. Args() is read instead of the parameter, which
        // has already been moved from. This can stay in the header since it copies a pointer and
        // calls no member of Player.
        explicit CursorMovedEvent(std::shared_ptr<Player> args) : EventOf(NotNull(std::move(args), "player")) { SetInitiatedBy(Args()); }
        std::string_view Name() const override { return CursorMoved; }
    };

    class NetworkSoundsPlayedEvent : public EventOf<std::string> {
    public:
        // The payload is a text and goes through NotEmpty, so an empty alias throws
        // ArgumentNullException("alias"). The id list is not checked and may be empty.
        NetworkSoundsPlayedEvent(std::string args, std::vector<int32_t> elementIds, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotEmpty(std::move(args), "alias"), std::move(initiatedBy)), ElementIds(std::move(elementIds)) {}
        // A separate copy owned by the event; later changes to the caller's own list do not show
        // up here.
        std::vector<int32_t> ElementIds;
        std::string_view Name() const override { return NetworkSoundsPlayed; }
    };

    class ElementPartyStateChangedEvent : public EventOf<std::vector<ElementPartyState>> {
    public:
        // Holds ElementPartyState entries by value in one batch, so a single event can report
        // several of them, or none if the list is empty.
        explicit ElementPartyStateChangedEvent(std::vector<ElementPartyState> args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return ElementPartyStateChanged; }
    };

    class DeckPushedEvent : public EventOf<std::shared_ptr<Deck>> {
    public:
        // The deck is checked but the elements are not: an empty list or a null entry gets
        // through. For example, a call with a null deck and three elements throws, while a valid
        // deck with no elements builds an event.
        DeckPushedEvent(std::shared_ptr<Deck> args, std::vector<std::shared_ptr<Element>> elements, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "deck"), std::move(initiatedBy)), Elements(std::move(elements)) {}
        // Kept in the order the caller passed. The deck is in Args(), so a handler gets both ends
        // of the move from one event.
        std::vector<std::shared_ptr<Element>> Elements;
        std::string_view Name() const override { return DeckPushed; }
    };

    class DeckPopEvent : public EventOf<std::shared_ptr<Deck>> {
    public:
        // Has the same shape as DeckPushedEvent, so the direction of the move can be told from the
        // name alone. Code that handles both must not mix up the two names.
        DeckPopEvent(std::shared_ptr<Deck> args, std::vector<std::shared_ptr<Element>> elements, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "deck"), std::move(initiatedBy)), Elements(std::move(elements)) {}
        std::vector<std::shared_ptr<Element>> Elements;
        std::string_view Name() const override { return DeckPop; }
    };

    class DeckShuffledEvent : public EventOf<std::shared_ptr<Deck>> {
    public:
        // The new card order is not included. A handler reads it from the deck, which shows the
        // order at that time, not necessarily the one right after the shuffle.
        explicit DeckShuffledEvent(std::shared_ptr<Deck> args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "deck"), std::move(initiatedBy)) {}
        std::string_view Name() const override { return DeckShuffled; }
    };

    class DeckValidatedEvent : public EventOf<std::shared_ptr<Deck>> {
    public:
        // The id comes last and is required, so the initiator has to be given explicitly, with
        // nullptr allowed. The id is stored as it is, without a range check.
        DeckValidatedEvent(std::shared_ptr<Deck> args, std::shared_ptr<Player> initiatedBy, int32_t temporaryId)
            : EventOf(NotNull(std::move(args), "deck"), std::move(initiatedBy)), TemporaryId(temporaryId) {}
        // The temporary id the locally made deck had.
        int32_t TemporaryId;
        std::string_view Name() const override { return DeckValidate; }
    };

    class DeckInvalidateEvent : public EventOf<std::shared_ptr<Deck>> {
    public:
        // Same parameters and fields as DeckValidatedEvent. No field tells success from failure:
        // the outcome is in the name, so one handler shared by both has to compare Name().
        DeckInvalidateEvent(std::shared_ptr<Deck> args, std::shared_ptr<Player> initiatedBy, int32_t temporaryId)
            : EventOf(NotNull(std::move(args), "deck"), std::move(initiatedBy)), TemporaryId(temporaryId) {}
        // The temporary id the locally made deck had.
        int32_t TemporaryId;
        std::string_view Name() const override { return DeckInvalidate; }
    };

    class ContainerPushedEvent : public EventOf<std::shared_ptr<ContainerBase>> {
    public:
        // Works like DeckPushedEvent but for a ContainerBase. The two have separate names, so a
        // handler that wants pushes into decks as well subscribes to both.
        ContainerPushedEvent(std::shared_ptr<ContainerBase> args, std::vector<std::shared_ptr<Element>> elements, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "container"), std::move(initiatedBy)), Elements(std::move(elements)) {}
        std::vector<std::shared_ptr<Element>> Elements;
        std::string_view Name() const override { return ContainerPushed; }
    };

    class ContainerPopEvent : public EventOf<std::shared_ptr<ContainerBase>> {
    public:
        ContainerPopEvent(std::shared_ptr<ContainerBase> args, std::vector<std::shared_ptr<Element>> elements, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "container"), std::move(initiatedBy)), Elements(std::move(elements)) {}
        // Not checked against the container. Since these are shared_ptr values, elements taken out
        // stay alive while the event exists.
        std::vector<std::shared_ptr<Element>> Elements;
        std::string_view Name() const override { return ContainerPop; }
    };

    class SeatUpdatedEvent : public EventOf<std::shared_ptr<Seat>> {
    public:
        // The seat must not be null, and no initiator can be passed. What changed on the seat is
        // not stated, so a handler should re-read whatever it shows.
        explicit SeatUpdatedEvent(std::shared_ptr<Seat> args) : EventOf(NotNull(std::move(args), "seat")) {}
        std::string_view Name() const override { return SeatUpdated; }
    };

    class SeatsRefreshedEvent : public EventOf<Model*> {
    public:
        // The std::move on a raw pointer is a plain copy. The event does not keep the model alive,
        // so it must not be used after the model is destroyed. No single seat is named; a handler
        // goes through the seats of the model.
        explicit SeatsRefreshedEvent(Model* args) : EventOf(NotNull(std::move(args), "model")) {}
        std::string_view Name() const override { return SeatsRefreshed; }
    };

    class SeatHandUpdatedEvent : public EventOf<std::shared_ptr<Seat>> {
    public:
        // The seat itself stands for its hand: the changed elements are not listed.
        explicit SeatHandUpdatedEvent(std::shared_ptr<Seat> args) : EventOf(NotNull(std::move(args), "seat")) {}
        std::string_view Name() const override { return SeatHandUpdated; }
    };

    class ElementsStartTransferToTableEvent : public EventOf<std::pair<std::shared_ptr<Player>, std::vector<int32_t>>> {
    public:
        // Uses the same pair type as ElementsMovedToHandEvent, and again neither the player nor
        // the list is checked.
        explicit ElementsStartTransferToTableEvent(std::pair<std::shared_ptr<Player>, std::vector<int32_t>> args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return ElementsStartTransferToTable; }
    };

    class ElementsTransferToTableEvent : public EventOf<std::pair<std::shared_ptr<Player>, std::vector<int32_t>>> {
    public:
        // Shares its payload type with ElementsStartTransferToTableEvent, so the two stages are
        // told apart by name. A handler that prepares something at the start should use this
        // second name to finish it.
        explicit ElementsTransferToTableEvent(std::pair<std::shared_ptr<Player>, std::vector<int32_t>> args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return ElementsTransferToTable; }
    };

    class SeatGoToCameraEvent : public EventOf<std::shared_ptr<Seat>> {
    public:
        // No null check, in contrast to SeatUpdatedEvent, so the handler tests the seat first. The
        // event is published as SeatGoToDefaultCamera, although the class name leaves out the word
        // Default.
        explicit SeatGoToCameraEvent(std::shared_ptr<Seat> args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return SeatGoToDefaultCamera; }
    };

    class SeatGoToLastCameraEvent : public EventOf<std::shared_ptr<Seat>> {
    public:
        // The name decides which camera is meant; the event holds just the seat, which may be
        // null.
        explicit SeatGoToLastCameraEvent(std::shared_ptr<Seat> args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return SeatGoToLastCamera; }
    };

    class SeatUpdateCameraEvent : public EventOf<std::shared_ptr<Seat>> {
    public:
        // Published as SeatUpdateDefaultCamera. It carries no camera data, and the seat may be
        // null.
        explicit SeatUpdateCameraEvent(std::shared_ptr<Seat> args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return SeatUpdateDefaultCamera; }
    };

    class SeatRequestColorChangeEvent : public EventOf<std::shared_ptr<Seat>> {
    public:
        // Says which seat asks for a colour change, not which colour is wanted. A null seat is
        // accepted here.
        explicit SeatRequestColorChangeEvent(std::shared_ptr<Seat> args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return SeatRequestColorChange; }
    };

    // The constructor is declared here and defined in the source file, because asking the seat for
    // its player needs the full Seat class.
    class TextStatusSetEvent : public EventOf<std::shared_ptr<Seat>> {
    public:
        // The initiator is the seat's player.
        explicit TextStatusSetEvent(std::shared_ptr<Seat> args);
        std::string_view Name() const override { return TextStatusSet; }
    };

    class SetAfkStatusEvent : public EventOf<std::shared_ptr<Seat>> {
    public:
        // The initiator is the seat's player.
        explicit SetAfkStatusEvent(std::shared_ptr<Seat> args);
        // The words are swapped between class and constant: SetAfkStatusEvent is found under
        // AfkStatusSet. Whether the status went on or off has to be read from the seat.
        std::string_view Name() const override { return AfkStatusSet; }
    };

    class UpdateTurnbasedEvent : public EventOf<std::shared_ptr<Seat>> {
    public:
        // The initiator is the seat's player.
        explicit UpdateTurnbasedEvent(std::shared_ptr<Seat> args);
        std::string_view Name() const override { return UpdateTurnbased; }
    };

    class PlayerJoinedEvent : public EventOf<std::shared_ptr<Player>> {
    public:
        // The player arrives as payload only and is not set as initiator, unlike in
        // CursorMovedEvent. Handlers should read Args().
        explicit PlayerJoinedEvent(std::shared_ptr<Player> args) : EventOf(NotNull(std::move(args), "player")) {}
        std::string_view Name() const override { return PlayerJoined; }
    };

    class PlayerLeftEvent : public EventOf<std::shared_ptr<Player>> {
    public:
        // The shared_ptr keeps the leaving player usable for handlers, for instance to show a
        // name, even when the model no longer holds it.
        explicit PlayerLeftEvent(std::shared_ptr<Player> args) : EventOf(NotNull(std::move(args), "player")) {}
        std::string_view Name() const override { return PlayerLeft; }
    };

    class PlayerEnteredGameEvent : public EventOf<std::shared_ptr<Player>> {
    public:
        explicit PlayerEnteredGameEvent(std::shared_ptr<Player> args) : EventOf(NotNull(std::move(args), "player")) {}
        std::string_view Name() const override { return PlayerEnteredGame; }
    };

    class FriendAddedEvent : public EventOf<int64_t> {
    public:
        // The friend is given as a number, so there is nothing to test for null and every int64_t
        // value is accepted, 0 and negative ones included.
        explicit FriendAddedEvent(int64_t args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return FriendAdded; }
    };

    class FriendNotAddedEvent : public EventOf<int64_t> {
    public:
        // Carries the number and no reason for the failure. Handlers that wait for an answer need
        // this name as well as FriendAdded.
        explicit FriendNotAddedEvent(int64_t args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return FriendNotAdded; }
    };

    class FriendRemovedEvent : public EventOf<int64_t> {
    public:
        explicit FriendRemovedEvent(int64_t args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return FriendRemoved; }
    };

    class FriendNotRemovedEvent : public EventOf<int64_t> {
    public:
        // The removal counterpart of FriendNotAddedEvent, with failure again told by the name and
        // not by a field.
        explicit FriendNotRemovedEvent(int64_t args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return FriendNotRemoved; }
    };

    class PlayersScoreChangedEvent : public EventOf<Model*> {
    public:
        // Hands over the whole model, not a score or a player, so a handler reads all the scores
        // it shows anew.
        explicit PlayersScoreChangedEvent(Model* args) : EventOf(NotNull(std::move(args), "model")) {}
        std::string_view Name() const override { return PlayersScoreChanged; }
    };

    class GameStatusChangedEvent : public EventOf<std::shared_ptr<Game>> {
    public:
        // The new status is not a field; it has to be read from the game, which is checked for
        // null.
        explicit GameStatusChangedEvent(std::shared_ptr<Game> args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "game"), std::move(initiatedBy)) {}
        std::string_view Name() const override { return GameStatusChanged; }
    };

    class TableSettingsSetEvent : public EventOf<Model*> {
    public:
        // The initiator is the model's current player.
        explicit TableSettingsSetEvent(Model* args);
        std::string_view Name() const override { return TableSettingsSet; }
    };

    class ShowRulesEvent : public EventOf<Model*> {
    public:
        // Needs a model, so a null pointer throws, but the event does not own it.
        explicit ShowRulesEvent(Model* args) : EventOf(NotNull(std::move(args), "model")) {}
        std::string_view Name() const override { return ShowRules; }
    };

    class GoToMenuEvent : public EventOf<Model*> {
    public:
        explicit GoToMenuEvent(Model* args) : EventOf(NotNull(std::move(args), "model")) {}
        std::string_view Name() const override { return GoToMenu; }
    };

    class ChatLogLoadedEvent : public EventOf<std::vector<ChatMessage>> {
    public:
        // Takes the whole log as one list. An empty log is valid and still yields an event, so
        // handlers can rely on it to clear their view.
        explicit ChatLogLoadedEvent(std::vector<ChatMessage> args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return ChatLogLoaded; }
    };

    class ChatMessageRecievedEvent : public EventOf<std::vector<ChatMessage>> {
    public:
        // Has the list type of ChatLogLoadedEvent even for a single message, so handlers loop over
        // Args(). The name tells them whether to append or to replace.
        explicit ChatMessageRecievedEvent(std::vector<ChatMessage> args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return ChatMessageRecieved; }
    };

    class SystemNotificationEvent : public EventOf<SystemNotificationData> {
    public:
        // Callers pass code and values separately and the constructor packs them into one
        // SystemNotificationData. With GamePaused and two values, Args().Code is GamePaused (14)
        // and Args().Parameters has two entries.
        SystemNotificationEvent(SystemNotificationCode code, std::vector<std::any> values);
        std::string_view Name() const override { return SystemNotificationRaised; }
    };

    class ModelLoadStartEvent : public EventOf<Model*> {
    public:
        // Marks the start and promises nothing about the outcome, as ModelLoaded and
        // ModelLoadAborted are names of their own. Code that shows progress from here on should
        // subscribe to both.
        explicit ModelLoadStartEvent(Model* args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "model"), std::move(initiatedBy)) {}
        std::string_view Name() const override { return ModelLoadStart; }
    };

    class ModelLoadedEvent : public EventOf<Model*> {
    public:
        explicit ModelLoadedEvent(Model* args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "model"), std::move(initiatedBy)) {}
        std::string_view Name() const override { return ModelLoaded; }
    };

    class ModelLoadAbortedEvent : public EventOf<Model*> {
    public:
        // No reason for the abort is included, just the model and, if given, the initiator.
        explicit ModelLoadAbortedEvent(Model* args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "model"), std::move(initiatedBy)) {}
        std::string_view Name() const override { return ModelLoadAborted; }
    };

    class ModelEmptyEvent : public EventOf<Model*> {
    public:
        explicit ModelEmptyEvent(Model* args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "model"), std::move(initiatedBy)) {}
        std::string_view Name() const override { return ModelEmpty; }
    };

    class ModelUnloadRresourcesEvent : public EventOf<Model*> {
    public:
        explicit ModelUnloadRresourcesEvent(Model* args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(NotNull(std::move(args), "model"), std::move(initiatedBy)) {}
        // The constant has one r in Resources where the class has two; both refer to the same
        // event.
        std::string_view Name() const override { return ModelUnloadResources; }
    };

    class SuggestedServerAquiredEvent : public EventOf<Model*> {
    public:
        // Writes the debug line "SuggestedServerAquiredEvent".
        explicit SuggestedServerAquiredEvent(Model* args, std::shared_ptr<Player> initiatedBy = nullptr);
        // The server is not part of the payload; what handlers receive is the model.
        std::string_view Name() const override { return SuggestedServerAquired; }
    };

    class LoadElementErrorEvent : public EventOf<int64_t> {
    public:
        // Takes a number because a failed load leaves no element to point to. The value is not
        // checked, and no error text comes along.
        explicit LoadElementErrorEvent(int64_t args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(std::move(args), std::move(initiatedBy)) {}
        std::string_view Name() const override { return ElementLoadingError; }
    };

    class CreateSetupElementErrorEvent : public EventOf<int64_t> {
    public:
        explicit CreateSetupElementErrorEvent(int64_t args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(std::move(args), std::move(initiatedBy)) {}
        std::string_view Name() const override { return CreateSetupElementError; }
    };

    class ExceededRandomElementsNumberEvent : public EventOf<int64_t> {
    public:
        // The number is passed through unchecked. This is a separate path from the system
        // notification code of the same name: raising one does not raise the other.
        explicit ExceededRandomElementsNumberEvent(int64_t args, std::shared_ptr<Player> initiatedBy = nullptr)
            : EventOf(std::move(args), std::move(initiatedBy)) {}
        std::string_view Name() const override { return ExceededRandomElementsNumber; }
    };

    class AuthenticationRequiredEvent : public EventOf<Model*> {
    public:
        // Takes the model after a null check but no initiator, just like
        // SessionLimitsAchievedEvent.
        explicit AuthenticationRequiredEvent(Model* args) : EventOf(NotNull(std::move(args), "model")) {}
        std::string_view Name() const override { return AuthenticationRequired; }
    };

    class SessionLimitsAchievedEvent : public EventOf<Model*> {
    public:
        explicit SessionLimitsAchievedEvent(Model* args) : EventOf(NotNull(std::move(args), "model")) {}
        std::string_view Name() const override { return SessionLimitsAchieved; }
    };

    class ConnectToSteamEvent : public EventOf<Model*> {
    public:
        // The model pointer is not checked here, unlike in the two session events above, so a
        // handler tests it before use.
        explicit ConnectToSteamEvent(Model* args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return ConnectToSteamLobby; }
    };

    class ApplicationExitEvent : public EventOf<std::shared_ptr<Player>> {
    public:
        // A null player is allowed, which lets the event be raised when no player exists yet or
        // any more.
        explicit ApplicationExitEvent(std::shared_ptr<Player> args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return ApplicationExit; }
    };

    class ShowHelpEvent : public EventOf<std::shared_ptr<Player>> {
    public:
        explicit ShowHelpEvent(std::shared_ptr<Player> args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return ShowHelp; }
    };

    class LearnMoreEvent : public EventOf<std::shared_ptr<Player>> {
    public:
        explicit LearnMoreEvent(std::shared_ptr<Player> args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return LearnMore; }
    };

    class ShowSettingsDialogEvent : public EventOf<Model*> {
    public:
        // From here on the "Application." payload is the model instead of a player, and it may be
        // null.
        explicit ShowSettingsDialogEvent(Model* args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return ShowSettingsDialog; }
    };

    class AbandonGameEvent : public EventOf<Model*> {
    public:
        explicit AbandonGameEvent(Model* args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return AbandonGame; }
    };

    class NotifyAbandonGameEvent : public EventOf<Model*> {
    public:
        // Differs from AbandonGameEvent in name only, so a handler bound to one is not called for
        // the other.
        explicit NotifyAbandonGameEvent(Model* args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return NotifyAbandonGame; }
    };

    class GameConnectionStateChangedEvent : public EventOf<std::shared_ptr<GameConnection>> {
    public:
        // The connection is held by shared_ptr and must not be null. Its state is read from the
        // object, so a late handler sees the current state and not the one that raised the event.
        explicit GameConnectionStateChangedEvent(std::shared_ptr<GameConnection> args) : EventOf(NotNull(std::move(args), "game")) {}
        std::string_view Name() const override { return GameConnectionStateChanged; }
    };

    class ConnectionStateNotificationEvent : public EventOf<ConnectionNotification> {
    public:
        // The payload is an enum copied by value, so no null check is needed and the value stays
        // what it was when raised.
        explicit ConnectionStateNotificationEvent(ConnectionNotification args) : EventOf(std::move(args)) {}
        std::string_view Name() const override { return ConnectionStateNotification; }
    };

private:
    // One template serves both shared_ptr and raw Model* payloads, as all it needs is operator!
    // and a move or copy. It tests the pointer itself, never what it points to, and cannot look
    // inside vectors or pairs.
    template <class T>
    static T NotNull(T value, const char* name) {
        // The name goes into the exception so that the log tells which argument was missing, for
        // example "deck" or "seat".
        if (!value) throw ArgumentNullException(name);
        // A by-value parameter is moved out on return, so passing a shared_ptr through costs no
        // extra reference count change.
        return value;
    }
    static std::string NotEmpty(std::string value, const char* name) {
        // Reports an empty text with the same exception type as a null pointer, so callers catch
        // one type for both. Blanks count as content: " " passes.
        if (value.empty()) throw ArgumentNullException(name);
        return value;
    }
};

}  // namespace cv

// Stands outside the namespace, hence the full cv:: qualification. The 26 names follow the order
// of the enumerators; a code added to the enum needs its name added here too.
CV_ENUM_NAMES(cv::Model::SystemNotificationCode, SetupSaved, SetupSavedAndPublished, SetupSaveFailed, CameraSaved,
              CameraSaveFailed, PlayerCameraSaved, PlayerEnteredGame, PlayerLeftGame, PlayerLeftSeat, PlayerTookSeat,
              PlayerKicked, HostTransfered, PlayerChangedColor, GameStarted, GamePaused, GameResumed, GameRestarted,
              GameChanged, ExceededRandomElementsNumber, ErrorAddingAsElementIsPublishing, BugreportSent,
              TurnPassedToPlayer, TurnbasedModeChanged, PhotonClientProxyRequested, CameraLocked, CameraUnlocked);
// Lists the five connection values in the order of their numbers, 0 to 4.
CV_ENUM_NAMES(cv::Model::ConnectionNotification, Disconnected, Connected, ReconnectFailed, Reconnected, ReconnectedLite);
