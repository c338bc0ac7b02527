/*
 * Carries one element's visibility flag between clients. Notify packs the element id and the flag
 * it is given into a table and sends it; Handle unpacks the same two keys on the other side,
 * checks the sender's rights, sets the flag and queues the event. Handle neither sends nor saves,
 * so a received change does not travel any further.
 */
#include "commands/state/ChangeElementVisibilityNotification.h"

#include "base/Log.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/SenderPolicy.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"

namespace cv {

const std::shared_ptr<ChangeElementVisibilityNotification>& ChangeElementVisibilityNotification::Instance() {
    static const auto instance = std::make_shared<ChangeElementVisibilityNotification>();
    return instance;
}

void ChangeElementVisibilityNotification::Notify(const std::shared_ptr<Element>& element, bool isVisible) {
    if (!element) return;
    Log::Debug("<color=green>ChangeElementVisibilityNotification. Notify. Element id: '{0}', isVisible {1}</color>",
               element->Id(), isVisible);
    RoomTable data;
    data.Set(ParameterCode::Element, RoomValue(int32_t{element->Id()}));
    data.Set(ParameterCode::Visibility, RoomValue(isVisible));
    // The last flag leaves the sender out, which is why Handle has no test for the client's own
    // message.
    NotificationValues::Send(element->Model(), NotificationCode::ElementVisibilityChanged, data, true, false);
}

void ChangeElementVisibilityNotification::Handle(Model* model, const std::shared_ptr<Player>& sender,
                                                 const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::ElementVisibilityChanged, data);
    auto element = ModelExtensions::ElementById(model, p.Required<int32_t>(ParameterCode::Element));
    // An id that this client's model does not know is dropped without an error.
    if (!element || !element->State()) return;
    // The rights depend on the element, so it has to be looked up first, and the state stays
    // untouched on a refusal.
    if (!SenderPolicy::MayChange(NotificationCode::ElementVisibilityChanged, model, sender.get(), *element)) return;
    element->State()->SetIsVisible(p.Required<bool>(ParameterCode::Visibility));
    Log::Debug("<color=green>ChangeElementVisibilityNotification. Handle. Element id: '{0}', isVisible {1}</color>",
               element->Id(), element->State()->IsVisible());
    EventManager::Instance().Queue(std::make_shared<Model::Events::ElementVisibilityChangedEvent>(element));
}

}  // namespace cv
