/*
 * Publishes the pose an element was dropped with and applies one received from another client.
 * Notify reads the pose from the element's state, so the caller must have stored it beforehand.
 * Handle resolves the element and the player and checks the sender before it writes anything, so a
 * message turned away there leaves the element untouched.
 */
#include "commands/element/DropElementNotification.h"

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

const std::shared_ptr<DropElementNotification>& DropElementNotification::Instance() {
    static const auto instance = std::make_shared<DropElementNotification>();
    return instance;
}

void DropElementNotification::Notify(const std::shared_ptr<Element>& element) {
    if (!element || !element->Model() || !element->State()) return;
    Model* model = element->Model();
    EventManager::Instance().Raise(std::make_shared<Model::Events::ElementDroppedEvent>(element, model->CurrentPlayer()));
    RoomTable data;
    data.Set(ParameterCode::Element, RoomValue(int32_t{element->Id()}));
    data.Set(ParameterCode::Position, NotificationValues::Floats(element->State()->Position()));
    data.Set(ParameterCode::Rotation, NotificationValues::Floats(element->State()->Rotation()));
    // This is the element's last controlling player, while the event above names the current one.
    // Receivers compare this id with the sender and ignore the drop if they differ.
    data.Set(ParameterCode::Player, RoomValue(int32_t{element->LastControlledPlayer()}));
    NotificationValues::Send(model, NotificationCode::ElementDropped, data, true, false);
}

void DropElementNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::ElementDropped, data);
    NotificationValues::CheckPoses(p, model);
    auto element = ModelExtensions::ElementById(model, p.Required<int32_t>(ParameterCode::Element));
    if (!element || !element->State()) return;
    const int32_t playerId = p.Required<int32_t>(ParameterCode::Player);
    auto player = model->PlayerById(playerId);
    if (!player) return;
    // Last check before the state changes; from here on the named player and the sender are the
    // same.
    if (!SenderPolicy::IsSender(NotificationCode::ElementDropped, sender.get(), playerId)) return;
    // A missing or short vector leaves that half of the pose as it is.
    const auto* position = p.Optional<std::vector<float>>(ParameterCode::Position);
    // Position and rotation are judged apart: three floats for the position and two for the
    // rotation move the element but do not turn it. Floats after the third are not used.
    if (position && position->size() >= 3) element->State()->SetPosition(p.VectorAt(ParameterCode::Position, 0));
    const auto* rotation = p.Optional<std::vector<float>>(ParameterCode::Rotation);
    if (rotation && rotation->size() >= 3) element->State()->SetRotation(p.VectorAt(ParameterCode::Rotation, 0));
    // Done even when neither vector was usable, and the event still follows.
    element->State()->SetSeat(std::nullopt);
    EventManager::Instance().Queue(std::make_shared<Model::Events::ElementDroppedEvent>(element, player));
}

}  // namespace cv
