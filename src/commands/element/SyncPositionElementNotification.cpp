/*
 * Tells local listeners and then the other clients that an element's pose was set. The pose is
 * read from the element's stored state, so the caller must have written it before calling Notify.
 */
#include "commands/element/SyncPositionElementNotification.h"

#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"

namespace cv {

SyncPositionElementNotification& SyncPositionElementNotification::Instance() {
    static SyncPositionElementNotification instance;
    return instance;
}

void SyncPositionElementNotification::Notify(const std::shared_ptr<Element>& element) {
    // An element without a model has no event initiator or connection to use, and one without a
    // state has no pose to send; either way no event is raised.
    if (!element || !element->Model() || !element->State()) return;
    Model* model = element->Model();
    // The event is raised before the pose is read for the message, so a change that a listener
    // makes to the stored state by then is what gets sent.
    EventManager::Instance().Raise(
        std::make_shared<Model::Events::ElementPositionSyncedEvent>(element, model->CurrentPlayer()));
    RoomTable data;
    data.Set(ParameterCode::Element, RoomValue(int32_t{element->Id()}));
    data.Set(ParameterCode::Position, NotificationValues::Floats(element->State()->Position()));
    data.Set(ParameterCode::Rotation, NotificationValues::Floats(element->State()->Rotation()));
    NotificationValues::Send(model, NotificationCode::ElementPositionSynced, data, true, false);
}

}  // namespace cv
