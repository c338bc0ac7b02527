/*
 * Sends one element's current face to the room and applies the faces that others send. Since the
 * message goes to everybody, Handle first drops the copy that returns to its own sender. What
 * remains is turned through the same helper the command uses, so a message that names a deck also
 * turns the members found in this client's model.
 */
#include "commands/state/FlipElementNotification.h"

#include "commands/state/FlipElementAction.h"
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

namespace cv {

const std::shared_ptr<FlipElementNotification>& FlipElementNotification::Instance() {
    static const auto instance = std::make_shared<FlipElementNotification>();
    return instance;
}

void FlipElementNotification::Notify(const std::shared_ptr<Element>& element) {
    if (!element || !element->Model() || !element->State()) return;
    NotificationValues::Send(element->Model(), NotificationCode::ElementFlipped, NotificationValues::ElementFace(*element),
                             true, true);
}

void FlipElementNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty() || sender == model->CurrentPlayer()) return;
    const NotificationParameters p(NotificationCode::ElementFlipped, data);
    auto element = ModelExtensions::ElementById(model, p.Required<int32_t>(ParameterCode::Element));
    if (!element || !element->State()) return;
    const uint8_t face = p.Required<uint8_t>(ParameterCode::BottomFace);
    // Compares the deck's own face; if that matches, the members are not looked at.
    if (face == element->State()->BottomFace()) return;
    if (!SenderPolicy::MayChange(NotificationCode::ElementFlipped, model, sender.get(), *element, {.Lock = true})) return;
    // The state is set before the event is queued, so listeners find the new face.
    FlipElementAction::TurnTo(*element, face);
    EventManager::Instance().Queue(std::make_shared<Model::Events::ElementFlippedEvent>(element, sender));
}

}  // namespace cv
