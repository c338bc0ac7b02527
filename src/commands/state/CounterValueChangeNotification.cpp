/*
 * Passes a counter's value through the room's master. Notify builds the request and gives it to
 * the base class; the accepted message comes back through OnNotificationAccepted, where clients
 * other than the requester take the value over and queue the event. The counter's state must hold
 * the new value before Notify is called, because the value is read from there.
 */
#include "commands/state/CounterValueChangeNotification.h"

#include "commands/frame/NotificationParameters.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/SenderPolicy.h"
#include "model/elements/Counter.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "service/connection/RoomTable.h"

namespace cv {

const std::shared_ptr<CounterValueChangeNotification>& CounterValueChangeNotification::Instance() {
    static const auto instance = std::make_shared<CounterValueChangeNotification>();
    return instance;
}

void CounterValueChangeNotification::Notify(const std::shared_ptr<Counter>& counter, bool animated) {
    if (!counter || !counter->Model() || !counter->Model()->Connection()) return;
    RoomTable data;
    data.Set(ParameterCode::Type, RoomValue(animated));
    data.Set(ParameterCode::Element, RoomValue(int32_t{counter->Id()}));
    data.Set(ParameterCode::Value, RoomValue(int32_t{counter->CounterState()->CounterValue()}));
    NotifyMaster(counter->Model(), std::move(data));
}

void CounterValueChangeNotification::OnNotificationAccepted(Model* model, const std::shared_ptr<Player>& sender,
                                                            const RoomTable& data) {
    if (!model || !sender || data.Empty()) return;
    // The accepted message names the player who asked, who need not be the one it arrives from.
    const int32_t requester = RequestingPlayer(data);
    // The requester set its value before it sent the request, so applying it again could overwrite
    // a newer local one.
    if (RequestedHere(model, requester)) return;
    const NotificationParameters p(NotificationCode::CounterValueChanged, &data);
    auto counter = ModelExtensions::ElementById<Counter>(model, p.Required<int32_t>(ParameterCode::Element));
    if (!counter) return;
    // The master settles the order of requests, the rights are the requester's own.
    if (!SenderPolicy::MayChange(NotificationCode::CounterValueChanged, model, model->PlayerById(requester).get(), *counter))
        return;
    const int32_t value = p.Required<int32_t>(ParameterCode::Value);
    // A counter already at 5 that receives 5 queues no event, so a repeated message has no effect.
    if (value == counter->CounterState()->CounterValue()) return;
    const bool animated = p.Required<bool>(ParameterCode::Type);
    counter->CounterState()->SetCounterValue(value);
    EventManager::Instance().Queue(std::make_shared<Model::Events::CounterValueChangedEvent>(counter, sender, animated));
}

}  // namespace cv
