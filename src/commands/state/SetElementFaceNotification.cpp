/*
 * Routes a face change through the room's master, so that competing changes reach the clients in
 * one order. Notify sends the element's present face as a request, and OnNotificationAccepted
 * applies the accepted answer on the clients that did not ask for it. The base class supplies the
 * exchange with the master and the means to tell who made the request.
 */
#include "commands/state/SetElementFaceNotification.h"

#include "base/Log.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/SenderPolicy.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "service/connection/RoomTable.h"

namespace cv {

const std::shared_ptr<SetElementFaceNotification>& SetElementFaceNotification::Instance() {
    static const auto instance = std::make_shared<SetElementFaceNotification>();
    return instance;
}

void SetElementFaceNotification::Notify(const std::shared_ptr<Element>& element) {
    if (!element || !element->Model() || !element->Model()->Connection() || !element->State()) return;
    NotifyMaster(element->Model(), NotificationValues::ElementFace(*element));
}

void SetElementFaceNotification::OnNotificationAccepted(Model* model, const std::shared_ptr<Player>& sender,
                                                        const RoomTable& data) {
    if (!model || !sender || data.Empty()) return;
    const int32_t requester = RequestingPlayer(data);
    // The requester set the face before asking. Applying the answer there would repeat the event
    // and could bring back an older face: after quick changes to 2 and then 3, the answer for 2
    // would undo the 3.
    if (RequestedHere(model, requester)) return;
    const NotificationParameters p(NotificationCode::ElementFaceChanged, &data);
    const int32_t id = p.Required<int32_t>(ParameterCode::Element);
    const uint8_t face = p.Required<uint8_t>(ParameterCode::BottomFace);
    auto element = ModelExtensions::ElementById(model, id);
    if (!element || !element->State()) return;
    // The master settles the order of requests, the rights are the requester's own.
    if (!SenderPolicy::MayChange(NotificationCode::ElementFaceChanged, model, model->PlayerById(requester).get(), *element))
        return;
    // Logged before the state changes, as the old face is gone afterwards.
    Log::Debug("<color=yellow>SetElementFaceNotification. Element id: '{0}', newFace {1}, oldFace {2}</color>", id,
               face, element->State()->BottomFace());
    element->State()->SetBottomFace(face);
    EventManager::Instance().Queue(std::make_shared<Model::Events::ElementFaceChangedEvent>(element, sender));
}

}  // namespace cv
