#include "commands/element/SetElementAnimationStateNotification.h"

#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/SenderPolicy.h"
#include "model/elements/Element.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"

namespace cv {

const std::shared_ptr<SetElementAnimationStateNotification>& SetElementAnimationStateNotification::Instance() {
    static const auto instance = std::make_shared<SetElementAnimationStateNotification>();
    return instance;
}

void SetElementAnimationStateNotification::Notify(const std::shared_ptr<Element>& element, ElementAnimationState state) {
    if (!element || !element->Model()) return;
    const Model* model = element->Model();
    EventManager::Instance().Queue(std::make_shared<Model::Events::ElementAnimationStateChangedEvent>(
        element, state, model->PlayerById(element->LastControlledPlayer())));
    RoomTable data;
    data.Set(ParameterCode::Text, RoomValue(static_cast<int32_t>(state)));
    data.Set(ParameterCode::Element, RoomValue(int32_t{element->Id()}));
    // The state is the sending player's own doing, whoever let the element go last: receivers
    // take it only in the name of its sender.
    data.Set(ParameterCode::Player, RoomValue(NotificationValues::CurrentPlayerId(model)));
    NotificationValues::Send(model, NotificationCode::ElementAnimationStateChange, data, true, false);
}

void SetElementAnimationStateNotification::Handle(Model* model, const std::shared_ptr<Player>& sender,
                                                  const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::ElementAnimationStateChange, data);
    auto element = ModelExtensions::ElementById(model, p.Required<int32_t>(ParameterCode::Element));
    if (!element) return;
    const int32_t playerId = p.Required<int32_t>(ParameterCode::Player);
    // The state is shown as the sender's: a message in another player's name is nobody's (an
    // id naming nobody, 0, stays the sender's).
    if (playerId != 0 && !SenderPolicy::IsSender(NotificationCode::ElementAnimationStateChange, sender.get(), playerId))
        return;
    // A peer animates only what it may act on: nothing another player holds, has in hand or
    // has selected, nothing locked.
    if (!SenderPolicy::MayChange(NotificationCode::ElementAnimationStateChange, model, sender.get(), *element,
                                 {.Lock = true}))
        return;
    const auto state = static_cast<ElementAnimationState>(p.Required<int32_t>(ParameterCode::Text));
    EventManager::Instance().Queue(std::make_shared<Model::Events::ElementAnimationStateChangedEvent>(element, state, sender));
}

}  // namespace cv
