/*
 * Routes a received room message to the handlers filed under its code byte. The constructor fills
 * the map from DefaultHandlers, which joins the fixed list of message classes with a process-wide
 * list that AddDefaultHandler extends. Handle then looks up the code and runs its handlers in
 * order inside RunContained, so that an error is logged instead of reaching the caller. Additions
 * to the process-wide list have to come before a registry is constructed, because a registry reads
 * that list once; RegisterHandlers extends an existing one.
 */
#include "commands/frame/NotificationHandlers.h"

#include <algorithm>

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/RunContained.h"
#include "commands/party/AbandonGamePartyNotification.h"
#include "commands/element/AddElementNotification.h"
#include "commands/state/ChangeElementVisibilityNotification.h"
#include "commands/party/ChangeGameStatusNotification.h"
#include "commands/presence/ChatMessageRecievedNotification.h"
#include "commands/element/ControlChangedNotification.h"
#include "commands/state/CounterValueChangeNotification.h"
#include "commands/element/DragReleaseEementNotification.h"
#include "commands/element/DropElementNotification.h"
#include "commands/element/DropElementsNotification.h"
#include "commands/container/ElementsAddToSeatNotification.h"
#include "commands/container/ElementsSeatTransferNotification.h"
#include "commands/container/ElementsStartTransferToTableNotification.h"
#include "commands/container/ElementsTransferToTableNotification.h"
#include "commands/state/FlipElementNotification.h"
#include "commands/state/FlipElementsNotification.h"
#include "commands/presence/GameEnterNotification.h"
#include "commands/container/HiddenAreaElementsTransferNotification.h"
#include "commands/seat/JoinSeatNotification.h"
#include "commands/state/LaunchDiceNotification.h"
#include "commands/seat/LeaveSeatNotification.h"
#include "commands/state/LockChangedElementNotification.h"
#include "commands/seat/MasterChangedNotification.h"
#include "commands/container/MasterCreateDeckNotification.h"
#include "commands/element/MoveCursorNotification.h"
#include "commands/element/MoveElementNotification.h"
#include "commands/element/MoveElementsNotification.h"
#include "commands/frame/NotificationCode.h"
#include "commands/party/PassTurnNotification.h"
#include "commands/element/PlayNetworkSoundsNotification.h"
#include "commands/container/PopFromContainerNotification.h"
#include "commands/container/PopFromDeckNotification.h"
#include "commands/seat/PromoteHostNotification.h"
#include "commands/container/PushToContainerNotification.h"
#include "commands/container/PushToDeckNotification.h"
#include "commands/element/RemoveElementNotification.h"
#include "commands/party/ResetGamePartyNotification.h"
#include "commands/party/RestartGamePartyNotification.h"
#include "commands/seat/SeatsRefreshedNotification.h"
#include "commands/element/SelectElementsNotification.h"
#include "commands/presence/SetAfkStatusNotification.h"
#include "commands/element/SetElementAnimationStateNotification.h"
#include "commands/state/SetElementFaceNotification.h"
#include "commands/container/ShuffleDeckNotification.h"
#include "commands/element/SimulateElementsNotification.h"
#include "commands/party/SwitchStepNotification.h"
#include "commands/table/SyncElementsNotification.h"
#include "commands/party/SyncPlayersScoreNotification.h"
#include "commands/table/SyncTableNotification.h"
#include "commands/table/TableSettingsSetNotification.h"
#include "commands/presence/TextStatusSetNotification.h"
#include "model/players/Player.h"

namespace cv {

// The model is kept as a plain pointer and passed to the handlers on each dispatch. The registry
// does not own it, so the model has to outlive the calls to Handle.
NotificationHandlers::NotificationHandlers(Model* model) : _model(model) {
    if (!model) throw ArgumentNullException("model");
    // Registration asks each handler for its code. A class derived from MasterNotificationBase
    // that does not override Notification throws there, which makes constructing the registry fail
    // rather than a later dispatch.
    RegisterHandlers(DefaultHandlers());
}

namespace {
// The list is a local static, built on first use. A static initialiser in another source file can
// therefore call AddDefaultHandler without depending on the order in which files are initialised.
NotificationHandlers::HandlerList& AddedHandlers() {
    static NotificationHandlers::HandlerList handlers;
    return handlers;
}
}  // namespace

// Returns a new vector on each call, so a caller may change its copy without touching the
// process-wide list. The pointers in it still refer to shared handler objects, which means that
// separate registries dispatch to the same handlers.
NotificationHandlers::HandlerList NotificationHandlers::DefaultHandlers() {
    // The message classes' Instance objects in the registry's fixed order; the handlers of
    // the other codes take their places in this order as their message classes are written.
    // The element-position sync (16) is sent but not taken, so it is not listed.
    HandlerList handlers = {
        MoveElementNotification::Instance(),
        DropElementNotification::Instance(),
        DragReleaseEementNotification::Instance(),
        MoveCursorNotification::Instance(),
        FlipElementNotification::Instance(),
        SetElementFaceNotification::Instance(),
        PlayNetworkSoundsNotification::Instance(),
        RemoveElementNotification::Instance(),
        PopFromDeckNotification::Instance(),
        PushToDeckNotification::Instance(),
        PopFromContainerNotification::Instance(),
        PushToContainerNotification::Instance(),
        ShuffleDeckNotification::Instance(),
        AddElementNotification::Instance(),
        LeaveSeatNotification::Instance(),
        JoinSeatNotification::Instance(),
        PromoteHostNotification::Instance(),
        ChangeGameStatusNotification::Instance(),
        ElementsSeatTransferNotification::Instance(),
        ElementsAddToSeatNotification::Instance(),
        ElementsTransferToTableNotification::Instance(),
        ElementsStartTransferToTableNotification::Instance(),
        LaunchDiceNotification::Instance(),
        ChangeElementVisibilityNotification::Instance(),
        ChatMessageRecievedNotification::Instance(),
        GameEnterNotification::Instance(),
        SeatsRefreshedNotification::Instance(),
        LockChangedElementNotification::Instance(),
        PlayNetworkSoundsNotification::Instance(),
        MasterChangedNotification::Instance(),
        SetElementAnimationStateNotification::Instance(),
        CounterValueChangeNotification::Instance(),
        HiddenAreaElementsTransferNotification::Instance(),
        MasterCreateDeckNotification::Instance(),
        TextStatusSetNotification::Instance(),
        SetAfkStatusNotification::Instance(),
        PassTurnNotification::Instance(),
        SwitchStepNotification::Instance(),
        SelectElementsNotification::Instance(),
        FlipElementsNotification::Instance(),
        MoveElementsNotification::Instance(),
        SyncElementsNotification::Instance(),
        DropElementsNotification::Instance(),
        SimulateElementsNotification::Instance(),
        ControlChangedNotification::Instance(),
        SyncTableNotification::Instance(),
        RestartGamePartyNotification::Instance(),
        ResetGamePartyNotification::Instance(),
        AbandonGamePartyNotification::Instance(),
        TableSettingsSetNotification::Instance(),
        SyncPlayersScoreNotification::Instance(),
    };
    const auto& added = AddedHandlers();
    // Appending keeps the built-in handlers first: where an added handler has the same code as a
    // built-in one, it runs after it.
    handlers.insert(handlers.end(), added.begin(), added.end());
    return handlers;
}

// A null handler is ignored. The list has no removal, so an added handler stays alive and is given
// to later registries until the process ends.
void NotificationHandlers::AddDefaultHandler(std::shared_ptr<INotificationHandler> handler) {
    if (handler) AddedHandlers().push_back(std::move(handler));
}

// May be called again after construction. New handlers go to the end of their code's list, so they
// run after those already registered, and null entries are skipped.
void NotificationHandlers::RegisterHandlers(const HandlerList& handlers) {
    for (const auto& handler : handlers) {
        if (!handler) continue;
        // The handler names its own code, and the index operator creates the list when that code
        // is new.
        auto& list = _handlers[handler->Notification()];
        // Compares pointers, not types or codes. PlayNetworkSoundsNotification stands twice in the
        // default list and is filed once as long as Instance returns the same object; otherwise
        // one message would run it twice. Two different objects with the same code are both kept
        // and both run.
        if (std::find(list.begin(), list.end(), handler) == list.end()) list.push_back(handler);
    }
}

// Sender and data are passed on unchecked and may be null, so a handler has to test them itself or
// read data through NotificationParameters, which treats a null table as having no keys.
void NotificationHandlers::Handle(uint8_t code, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    // find is used rather than the index operator so that unknown codes arriving from peers do not
    // add empty lists to the map.
    auto it = _handlers.find(code);
    if (it == _handlers.end() || it->second.empty()) return;
    // A copy: a handler may send a message that is handled re-entrantly.
    const HandlerList handlers = it->second;
    // One peer's malformed message must not stop the messages after it: its error ends the
    // dispatch of this message only.
    RunContained([&] { for (const auto& handler : handlers) handler->Handle(_model, sender, data); },
                 [&](const std::exception* error) {
                     // Reached when a handler throws. With three handlers on a code and an error
                     // in the second, the first has already taken effect and the third does not
                     // run; nothing is rolled back. The code is logged as a number and as an enum
                     // value, so an unnamed code can still be identified.
                     Log::Write(LogLevel::Error,
                                Format("Room message {0} ({1}) could not be handled and was dropped (sender: {2})",
                                       static_cast<int32_t>(code), static_cast<NotificationCode>(code),
                                       sender ? sender->ToString() : std::string("none")),
                                error);
                 });
}

}  // namespace cv
