#include "commands/NotificationHandlers.h"

#include <algorithm>

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/RunContained.h"
#include "commands/AbandonGamePartyNotification.h"
#include "commands/AddElementNotification.h"
#include "commands/ChangeElementVisibilityNotification.h"
#include "commands/ChangeGameStatusNotification.h"
#include "commands/ChatMessageRecievedNotification.h"
#include "commands/ControlChangedNotification.h"
#include "commands/CounterValueChangeNotification.h"
#include "commands/DragReleaseEementNotification.h"
#include "commands/DropElementNotification.h"
#include "commands/DropElementsNotification.h"
#include "commands/ElementsAddToSeatNotification.h"
#include "commands/ElementsSeatTransferNotification.h"
#include "commands/ElementsStartTransferToTableNotification.h"
#include "commands/ElementsTransferToTableNotification.h"
#include "commands/FlipElementNotification.h"
#include "commands/FlipElementsNotification.h"
#include "commands/GameEnterNotification.h"
#include "commands/HiddenAreaElementsTransferNotification.h"
#include "commands/JoinSeatNotification.h"
#include "commands/LaunchDiceNotification.h"
#include "commands/LeaveSeatNotification.h"
#include "commands/LockChangedElementNotification.h"
#include "commands/MasterChangedNotification.h"
#include "commands/MasterCreateDeckNotification.h"
#include "commands/MoveCursorNotification.h"
#include "commands/MoveElementNotification.h"
#include "commands/MoveElementsNotification.h"
#include "commands/NotificationCode.h"
#include "commands/PassTurnNotification.h"
#include "commands/PlayNetworkSoundsNotification.h"
#include "commands/PopFromContainerNotification.h"
#include "commands/PopFromDeckNotification.h"
#include "commands/PromoteHostNotification.h"
#include "commands/PushToContainerNotification.h"
#include "commands/PushToDeckNotification.h"
#include "commands/RemoveElementNotification.h"
#include "commands/ResetGamePartyNotification.h"
#include "commands/RestartGamePartyNotification.h"
#include "commands/SeatsRefreshedNotification.h"
#include "commands/SelectElementsNotification.h"
#include "commands/SetAfkStatusNotification.h"
#include "commands/SetElementAnimationStateNotification.h"
#include "commands/SetElementFaceNotification.h"
#include "commands/ShuffleDeckNotification.h"
#include "commands/SimulateElementsNotification.h"
#include "commands/SwitchStepNotification.h"
#include "commands/SyncElementsNotification.h"
#include "commands/SyncPlayersScoreNotification.h"
#include "commands/SyncTableNotification.h"
#include "commands/TableSettingsSetNotification.h"
#include "commands/TextStatusSetNotification.h"
#include "model/Player.h"

namespace cv {

NotificationHandlers::NotificationHandlers(Model* model) : _model(model) {
    if (!model) throw ArgumentNullException("model");
    RegisterHandlers(DefaultHandlers());
}

namespace {
NotificationHandlers::HandlerList& AddedHandlers() {
    static NotificationHandlers::HandlerList handlers;
    return handlers;
}
}  // namespace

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
    handlers.insert(handlers.end(), added.begin(), added.end());
    return handlers;
}

void NotificationHandlers::AddDefaultHandler(std::shared_ptr<INotificationHandler> handler) {
    if (handler) AddedHandlers().push_back(std::move(handler));
}

void NotificationHandlers::RegisterHandlers(const HandlerList& handlers) {
    for (const auto& handler : handlers) {
        if (!handler) continue;
        auto& list = _handlers[handler->Notification()];
        if (std::find(list.begin(), list.end(), handler) == list.end()) list.push_back(handler);
    }
}

void NotificationHandlers::Handle(uint8_t code, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    auto it = _handlers.find(code);
    if (it == _handlers.end() || it->second.empty()) return;
    // A copy: a handler may send a message that is handled re-entrantly.
    const HandlerList handlers = it->second;
    // One peer's malformed message must not stop the messages after it: its error ends the
    // dispatch of this message only.
    RunContained([&] { for (const auto& handler : handlers) handler->Handle(_model, sender, data); },
                 [&](const std::exception* error) {
                     Log::Write(LogLevel::Error,
                                Format("Room message {0} ({1}) could not be handled and was dropped (sender: {2})",
                                       static_cast<int32_t>(code), static_cast<NotificationCode>(code),
                                       sender ? sender->ToString() : std::string("none")),
                                error);
                 });
}

}  // namespace cv
