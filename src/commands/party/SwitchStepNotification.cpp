/*
 * Sends a step switch to the room's master and carries it out once accepted. Notify packs the step
 * index and the flag into a table for NotifyMaster; OnNotificationAccepted reads them back,
 * switches the turn control and queues the events that refresh the views. The client that asked
 * goes through the same accepted path as the rest and differs just in the source it gives to the
 * switch.
 */
#include "commands/party/SwitchStepNotification.h"

#include "base/Log.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/ParameterCode.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "model/states/TurnbasedStateInfo.h"
#include "service/connection/RoomTable.h"

namespace cv {

const std::shared_ptr<SwitchStepNotification>& SwitchStepNotification::Instance() {
    static const auto instance = std::make_shared<SwitchStepNotification>();
    return instance;
}

void SwitchStepNotification::Notify(Model* model, const TurnbasedStateInfo& state, bool mod) {
    if (!model || !model->Connection()) return;
    RoomTable data;
    // An unset step travels as an explicit null, so the key is present either way. Step 3 with the
    // flag set goes out as Id 3 and CustomFlag true.
    data.Set(ParameterCode::Id, state.CurrentStepIdx ? RoomValue(*state.CurrentStepIdx) : RoomValue(nullptr));
    data.Set(ParameterCode::CustomFlag, RoomValue(mod));
    NotifyMaster(model, std::move(data));
}

void SwitchStepNotification::OnNotificationAccepted(Model* model, const std::shared_ptr<Player>& sender,
                                                    const RoomTable& data) {
    if (!model || !sender || data.Empty()) return;
    auto turnControl = model->TurnControl();
    // Tested before the parameters are read: a client without a turn state has nothing to switch
    // and queues no events.
    if (!turnControl || !turnControl->State()) return;
    Log::Info("<color=green>SwitchStepNotification. OnNotificationAccepted 2.</color>");
    const NotificationParameters p(NotificationCode::StepSwitched, &data);
    // Notify does not set this key, so it has to be in the data by the time the request is
    // accepted; it decides who counts as the requester.
    const int32_t requester = p.Required<int32_t>(ParameterCode::RequestingPlayer);
    const int32_t stepIdx = p.Required<int32_t>(ParameterCode::Id);
    const bool mod = p.Required<bool>(ParameterCode::CustomFlag);
    // Only the requester gives out the first turn; the others learn it from its pass.
    const auto source = RequestedHere(model, requester) ? TurnActionSource::Player : TurnActionSource::Unknown;
    // Done before the events are queued, so listeners find the new step already in place.
    turnControl->SwitchStepInternal(stepIdx, mod, source);
    auto& events = EventManager::Instance();
    events.Queue(std::make_shared<Model::Events::SystemNotificationEvent>(
        Model::SystemNotificationCode::TurnbasedModeChanged, std::vector<std::any>{}));
    // One update per seat, queued after the general mode change, as the switch can affect the turn
    // display of any seat.
    for (const auto& seat : model->Seats()) events.Queue(std::make_shared<Model::Events::UpdateTurnbasedEvent>(seat));
}

}  // namespace cv
