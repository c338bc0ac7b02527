/*
 * Carries a finished drop of several elements between players: Notify packs the stored poses into
 * one room table, and Handle writes such a table into the states of the receiver's elements.
 * Handle tests the message as a whole before its loop stores the first pose, so a message turned
 * away there changes nothing. Inside the loop an unknown element is merely skipped.
 */
#include "commands/element/DropElementsNotification.h"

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

const std::shared_ptr<DropElementsNotification>& DropElementsNotification::Instance() {
    static const auto instance = std::make_shared<DropElementsNotification>();
    return instance;
}

void DropElementsNotification::Notify(const std::vector<std::shared_ptr<Element>>& elements) {
    if (elements.empty() || !elements.front()) return;
    const Model* model = &Model::Instance();
    if (!model->Connection()) return;
    RoomTable data = NotificationValues::Poses(elements);
    // One player id stands for the whole list and is read from the first element, which is why a
    // null first element ends the method above.
    data.Set(ParameterCode::Player, RoomValue(int32_t{elements.front()->LastControlledPlayer()}));
    NotificationValues::Send(model, NotificationCode::ElementsDropped, data, true, false);
}

void DropElementsNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::ElementsDropped, data);
    NotificationValues::CheckPoses(p, model);
    const auto* ids = p.Optional<std::vector<int32_t>>(ParameterCode::Element);
    if (!ids || ids->empty() || !ModelExtensions::ElementById(model, ids->front())) return;
    const int32_t playerId = p.Required<int32_t>(ParameterCode::Player);
    auto player = model->PlayerById(playerId);
    if (!player) return;
    if (!SenderPolicy::IsSender(NotificationCode::ElementsDropped, sender.get(), playerId)) return;
    if (!p.Has(ParameterCode::Position) || !p.Has(ParameterCode::Rotation)) return;
    for (size_t i = 0; i < ids->size(); ++i) {
        auto element = ModelExtensions::ElementById(model, (*ids)[i]);
        if (!element || !element->State()) continue;
        // The index is the place in the id list, not a count of applied elements: with ids {7, 8,
        // 9} and 8 unknown, 9 still takes the pose at index 2.
        NotificationValues::SetPoseAt(p, *element->State(), i);
        EventManager::Instance().Queue(std::make_shared<Model::Events::ElementDroppedEvent>(element, player));
    }
}

}  // namespace cv
