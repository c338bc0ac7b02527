/*
 * Streams the position of one element while it moves. Notify raises the move event locally and
 * then sends the element id, the stored position and the current player. Handle resolves both ids,
 * compares the player with the sender and stores the position before it raises the same event, so
 * a listener finds the new position in the element.
 */
#include "commands/element/MoveElementNotification.h"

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
#include "model/players/Player.h"

namespace cv {

const std::shared_ptr<MoveElementNotification>& MoveElementNotification::Instance() {
    static const auto instance = std::make_shared<MoveElementNotification>();
    return instance;
}

void MoveElementNotification::Notify(const std::shared_ptr<Element>& element) {
    if (!element || !element->Model() || !element->State()) return;
    Model* model = element->Model();
    // Raised ahead of the send, so local listeners hear of the move even when no message goes out.
    EventManager::Instance().Raise(std::make_shared<Model::Events::ElementMovedEvent>(element, model->CurrentPlayer()));
    RoomTable data;
    data.Set(ParameterCode::Element, RoomValue(int32_t{element->Id()}));
    data.Set(ParameterCode::Position, NotificationValues::Floats(element->State()->Position()));
    data.Set(ParameterCode::Player, RoomValue(int32_t{NotificationValues::CurrentPlayerId(model)}));
    NotificationValues::Send(model, NotificationCode::ElementMoved, data, false, false);
}

void MoveElementNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::ElementMoved, data);
    NotificationValues::CheckPoses(p, model);
    auto element = ModelExtensions::ElementById(model, p.Required<int32_t>(ParameterCode::Element));
    if (!element || !element->State()) return;
    const int32_t playerId = p.Required<int32_t>(ParameterCode::Player);
    auto player = model->PlayerById(playerId);
    if (!player) return;
    // A known player is not enough, it must be the sender: a message from player 3 that names
    // player 5 ends here and the element stays where it was.
    if (!SenderPolicy::IsSender(NotificationCode::ElementMoved, sender.get(), playerId)) return;
    const auto* position = p.Optional<std::vector<float>>(ParameterCode::Position);
    // Exactly three floats are accepted, one for each coordinate; with a missing, shorter or
    // longer array the position is kept and no event is raised.
    if (!position || position->size() != 3) return;
    element->State()->SetPosition(Vector3((*position)[0], (*position)[1], (*position)[2]));
    EventManager::Instance().Raise(std::make_shared<Model::Events::ElementMovedEvent>(element, player));
}

}  // namespace cv
