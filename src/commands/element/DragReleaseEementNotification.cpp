/*
 * Turns the release of a dragged element into the same queued event on the local and the receiving
 * client. Notify queues the event and then sends two ids. Handle looks both up in its own model
 * and queues nothing if either is unknown or the named player is not the sender.
 */
#include "commands/element/DragReleaseEementNotification.h"

#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/SenderPolicy.h"
#include "model/elements/Element.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "model/players/Player.h"

namespace cv {

const std::shared_ptr<DragReleaseEementNotification>& DragReleaseEementNotification::Instance() {
    static const auto instance = std::make_shared<DragReleaseEementNotification>();
    return instance;
}

void DragReleaseEementNotification::Notify(const std::shared_ptr<Element>& element) {
    if (!element) return;
    const Model* model = element->Model();
    // Queued whatever becomes of the send, so local listeners do not depend on a connection. An
    // element without a model still gets its event, with a null player.
    EventManager::Instance().Queue(std::make_shared<Model::Events::ElementDragReleaseEvent>(
        element, model ? model->CurrentPlayer() : nullptr));
    RoomTable data;
    data.Set(ParameterCode::Element, RoomValue(int32_t{element->Id()}));
    data.Set(ParameterCode::Player, RoomValue(int32_t{NotificationValues::CurrentPlayerId(model)}));
    NotificationValues::Send(model, NotificationCode::ElementDragRelease, data, true, false);
}

void DragReleaseEementNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::ElementDragRelease, data);
    auto element = ModelExtensions::ElementById(model, p.Required<int32_t>(ParameterCode::Element));
    if (!element) return;
    // Read only once the element is found: a message about an unknown element ends quietly even
    // without this key.
    const int32_t playerId = p.Required<int32_t>(ParameterCode::Player);
    auto player = model->PlayerById(playerId);
    if (!player) return;
    if (!SenderPolicy::IsSender(NotificationCode::ElementDragRelease, sender.get(), playerId)) return;
    EventManager::Instance().Queue(std::make_shared<Model::Events::ElementDragReleaseEvent>(element, player));
}

}  // namespace cv
