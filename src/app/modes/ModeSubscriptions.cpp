/*
 * Holds four fixed tables that tie event names to a processor's name and a function fetching that
 * processor from an injector, and can list the rows whose function is empty. Nothing is subscribed
 * here: the tables are data, and a processor is looked up only when a row's function is called. A
 * processor that has no getter constant needs one before a row can use it, and a table added
 * beside the four must also join the list in Unbound to be checked.
 */
#include "app/modes/ModeSubscriptions.h"

#include "app/events/AppEventProcessor.h"
#include "app/events/AudioEventProcessors.h"
#include "app/events/ChatEventProcessor.h"
#include "app/events/ConnectionStateEventProcessor.h"
#include "app/events/ElementErrorEventProcessor.h"
#include "app/events/ElementsTransferProcessor.h"
#include "app/events/GameStatusChangedEventProcessor.h"
#include "app/events/ModelEventProcessor.h"
#include "app/events/PlayerEventProcessor.h"
#include "app/events/SeatEventProcessor.h"
#include "app/events/SessionEventProcessors.h"
#include "app/events/SystemNotificationEventProcessor.h"
#include "app/scene/SceneProcessors.h"
#include "platform/compose/Injector.h"

namespace cv {

namespace {
// Gives the getters of unlike processors one signature by converting each pointer to the shared
// base. The conversion needs the full definition of T, so a forward declaration in place of a
// processor's header would not compile.
template <class T>
std::shared_ptr<EventProcessor> Of(Injector& injector) {
    return injector.Get<T>();
}
// These constants hold addresses fixed at compile time, so the tables can use them whatever the
// order of static initialisation. Taking an address asks the injector for nothing.
constexpr auto ModelProcessor = &Of<ModelEventProcessor>;
constexpr auto PlayerProcessor = &Of<PlayerEventProcessor>;
constexpr auto SessionLost = &Of<SessionLostEventProcessor>;
constexpr auto SessionLimits = &Of<SessionLimitsEventProcessor>;
constexpr auto ElementAudio = &Of<ElementAudioEventProcessor>;
constexpr auto Music = &Of<MusicEventProcessor>;
constexpr auto ModelAudio = &Of<ModelAudioEventProcessor>;
constexpr auto GameAudio = &Of<GameAudioEventProcessor>;
constexpr auto DeckAudio = &Of<DeckAudioEventProcessor>;
constexpr auto BagAudio = &Of<BagAudioEventProcessor>;
constexpr auto NetworkAudio = &Of<NetworkAudioEventProcessor>;
constexpr auto ElementError = &Of<ElementErrorEventProcessor>;
constexpr auto ConnectionState = &Of<ConnectionStateEventProcessor>;
constexpr auto ElementsTransfer = &Of<ElementsTransferProcessor>;
constexpr auto GameStatus = &Of<GameStatusChangedEventProcessor>;
constexpr auto Chat = &Of<ChatEventProcessor>;
constexpr auto AppProcessor = &Of<AppEventProcessor>;
constexpr auto SeatProcessor = &Of<SeatEventProcessor>;
constexpr auto SystemNotification = &Of<SystemNotificationEventProcessor>;
// The table scene binds it; without the scene's bindings the row subscribes nothing.
std::shared_ptr<EventProcessor> HiddenAreaHand(Injector& injector) {
    // Looked up under a key, since the type asked for is the common base and would not tell this
    // processor from others. The result may be null, so a caller has to test it before use.
    return injector.TryGet<EventProcessor>(SceneProcessors::HiddenAreaHand);
}
}  // namespace

// Model.Element.Flipped and Model.Element.Added each have two rows, one for element audio and one
// for music, so only event and processor together identify a row. The names are plain strings the
// compiler cannot check: spellings such as Droppped or ImposibleUserAction have to match the
// sender's letter for letter, so do not change one here alone.
const std::vector<SubscriptionRow>& ModeSubscriptions::Base() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The other three tables work the same way.
    static const std::vector<SubscriptionRow> rows = {
        {"Model.GoToMenu", "ModelEventProcessor", ModelProcessor},
        {"Model.ShowRules", "ModelEventProcessor", ModelProcessor},
        {"Application.NotifyAbandonGame", "ModelEventProcessor", ModelProcessor},
        {"Application.AbandonGame", "ModelEventProcessor", ModelProcessor},
        {"Model.TableSettingsSet", "ModelEventProcessor", ModelProcessor},
        {"Model.Players.Score.Changed", "ModelEventProcessor", ModelProcessor},
        {"Model.Loaded", "ModelEventProcessor", ModelProcessor},
        {"Application.ShowSettings", "ModelEventProcessor", ModelProcessor},
        {"Model.Player.Joined", "PlayerEventProcessor", PlayerProcessor},
        {"Model.Player.Left", "PlayerEventProcessor", PlayerProcessor},
        {"Application.Exit", "PlayerEventProcessor", PlayerProcessor},
        {"Model.Session.AuthRequired", "SessionLostEventProcessor", SessionLost},
        {"Model.Session.LimitsAchieved", "SessionLimitsEventProcessor", SessionLimits},
        {"Application.Help", "PlayerEventProcessor", PlayerProcessor},
        {"Application.LearnMore", "PlayerEventProcessor", PlayerProcessor},
        {"Model.Element.Droppped", "ElementAudioEventProcessor", ElementAudio},
        {"Model.Element.Selected", "ElementAudioEventProcessor", ElementAudio},
        {"Model.Element.Flipped", "ElementAudioEventProcessor", ElementAudio},
        {"Model.Element.Flipped", "MusicEventProcessor", Music},
        {"Model.Element.Added", "ElementAudioEventProcessor", ElementAudio},
        {"Model.Element.Added", "MusicEventProcessor", Music},
        {"Model.Dice.Launched", "ElementAudioEventProcessor", ElementAudio},
        {"Model.Element.ImposibleUserAction", "ElementAudioEventProcessor", ElementAudio},
        {"Model.Counter.ValueChanged", "ElementAudioEventProcessor", ElementAudio},
        {"Model.Empty", "ModelAudioEventProcessor", ModelAudio},
        {"Model.Game.Status.Changed", "GameAudioEventProcessor", GameAudio},
        {"Model.Deck.Pushed", "DeckAudioEventProcessor", DeckAudio},
        {"Model.Deck.Pop", "DeckAudioEventProcessor", DeckAudio},
        {"Model.Deck.Shuffled", "DeckAudioEventProcessor", DeckAudio},
        {"Model.Container.Pop", "BagAudioEventProcessor", BagAudio},
        {"Model.Container.Pushed", "BagAudioEventProcessor", BagAudio},
        {"Model.System.Notification", "SystemNotificationEventProcessor", SystemNotification},
        {"Model.Error.ElementLoadingError", "ElementErrorEventProcessor", ElementError},
        {"Model.Error.CreateSetupElementError", "ElementErrorEventProcessor", ElementError},
        {"Model.Error.ExeededRandomElementNumber", "ElementErrorEventProcessor", ElementError},
    };
    return rows;
}

// Model.Empty also has a base row for ModelAudioEventProcessor; the row here names
// ModelEventProcessor, so the two tables together give the event two receivers.
const std::vector<SubscriptionRow>& ModeSubscriptions::SetupAndGame() {
    static const std::vector<SubscriptionRow> rows = {
        {"GameConnection.State.Notification", "ConnectionStateEventProcessor", ConnectionState},
        {"Model.Seats.Refreshed", "ModelEventProcessor", ModelProcessor},
        {"Model.LoadAborted", "ModelEventProcessor", ModelProcessor},
        {"Model.LoadStart", "ModelEventProcessor", ModelProcessor},
        {"Model.Empty", "ModelEventProcessor", ModelProcessor},
        {"Model.UnloadReources", "ModelEventProcessor", ModelProcessor},
        {"Model.Seat.Updated", "SeatEventProcessor", SeatProcessor},
        {"Model.Seats.GoToDefaultCamera", "SeatEventProcessor", SeatProcessor},
        {"Model.Seats.GoToLastCamera", "SeatEventProcessor", SeatProcessor},
        {"Model.Seats.RequestColorChange", "SeatEventProcessor", SeatProcessor},
        {"Model.TextStatus.StatusSet", "SeatEventProcessor", SeatProcessor},
        {"Model.Turnbased.TurnPassed", "SeatEventProcessor", SeatProcessor},
        {"Model.Audio.SoundPlayed", "NetworkAudioEventProcessor", NetworkAudio},
    };
    return rows;
}

// Two events here also have base rows with another receiver: Application.Exit goes to
// PlayerEventProcessor there and AppEventProcessor here, and Model.Game.Status.Changed to
// GameAudioEventProcessor there and GameStatusChangedEventProcessor here.
const std::vector<SubscriptionRow>& ModeSubscriptions::Game() {
    static const std::vector<SubscriptionRow> rows = {
        {"Model.Player.EnteredGame", "PlayerEventProcessor", PlayerProcessor},
        {"Model.Seats.HandUpdated", "SeatEventProcessor", SeatProcessor},
        {"Model.Element.MovedTohand", "HiddenAreaHandController", HiddenAreaHand},
        {"Model.Element.MovedTohand", "ElementsTransferProcessor", ElementsTransfer},
        {"Model.Seats.TransferToTable", "ElementsTransferProcessor", ElementsTransfer},
        {"Model.Seats.StartTransferToTable", "ElementsTransferProcessor", ElementsTransfer},
        {"Model.Game.Status.Changed", "GameStatusChangedEventProcessor", GameStatus},
        {"Model.Chat.MessageRecieved", "ChatEventProcessor", Chat},
        {"Model.Chat.LogLoaded", "ChatEventProcessor", Chat},
        {"Application.Exit", "AppEventProcessor", AppProcessor},
        {"Model.AfkStatus.StatusSet", "SeatEventProcessor", SeatProcessor},
    };
    return rows;
}

// Model.Element.Removed reaches MusicEventProcessor through this table alone, while Flipped and
// Added reach it from the base rows.
const std::vector<SubscriptionRow>& ModeSubscriptions::Setup() {
    static const std::vector<SubscriptionRow> rows = {
        {"Model.Seats.UpdateDefaultCamera", "SeatEventProcessor", SeatProcessor},
        {"Model.Element.Removed", "MusicEventProcessor", Music},
        // Already subscribed at the base level: the bus keeps one entry.
        {"Application.ShowSettings", "ModelEventProcessor", ModelProcessor},
    };
    return rows;
}

// Tests only whether a row has a function and does not call it, so a processor the injector cannot
// supply is not listed. A Model.Empty row without a function would appear as "Model.Empty ->
// ModelEventProcessor"; an empty result means that every row has one.
std::vector<std::string> ModeSubscriptions::Unbound() {
    std::vector<std::string> names;
    for (const auto* level : {&Base(), &SetupAndGame(), &Game(), &Setup()})
        for (const auto& row : *level)
            if (!row.Get) names.push_back(std::string(row.Event) + " -> " + row.Processor);
    return names;
}

}  // namespace cv
