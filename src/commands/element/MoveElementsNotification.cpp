/*
 * Streams the poses of several moving elements with a delta time for each. Notify packs them into
 * a single table, and Handle takes it apart by index, since ids, poses and times run parallel.
 * Handle looks at the keys, the sender and the times before its loop stores anything, so one bad
 * time keeps the whole message from being applied.
 */
#include "commands/element/MoveElementsNotification.h"

#include <cmath>

#include "base/Format.h"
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

const std::shared_ptr<MoveElementsNotification>& MoveElementsNotification::Instance() {
    static const auto instance = std::make_shared<MoveElementsNotification>();
    return instance;
}

void MoveElementsNotification::Notify(const std::vector<std::shared_ptr<Element>>& elements,
                                      const std::vector<float>& deltaTime) {
    if (elements.empty()) return;
    const Model* model = &Model::Instance();
    if (!model->Connection()) return;
    RoomTable data = NotificationValues::Poses(elements);
    // The mover is this client's current player, unlike in a drop, where the id comes from the
    // first element.
    data.Set(ParameterCode::Player, RoomValue(int32_t{NotificationValues::CurrentPlayerId(model)}));
    data.Set(ParameterCode::Timestamp, RoomValue(deltaTime));
    NotificationValues::Send(model, NotificationCode::ElementsMoved, data, false, false);
}

void MoveElementsNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::ElementsMoved, data);
    NotificationValues::CheckPoses(p, model);
    // The loop below reads these four lists by the same index, so a message lacking one of them is
    // dropped whole. The player key is optional and tested apart.
    for (uint8_t key : {ParameterCode::Element, ParameterCode::Position, ParameterCode::Rotation, ParameterCode::Timestamp})
        if (!p.Has(key)) return;
    // The moves are the sender's: a player key naming anybody else drops the message.
    if (auto playerId = p.OptionalInteger(ParameterCode::Player))
        if (!SenderPolicy::IsSender(NotificationCode::ElementsMoved, sender.get(), *playerId)) return;
    const auto& ids = p.Required<std::vector<int32_t>>(ParameterCode::Element);
    // The times between moves pace the element's glide: each is a finite time forwards.
    for (float deltaTime : p.Required<std::vector<float>>(ParameterCode::Timestamp))
        if (!std::isfinite(deltaTime) || deltaTime < 0)
            throw NotificationDataException(
                Format("Room message {0}: key {1} holds the time {2}", p.Code(), int32_t{ParameterCode::Timestamp}, deltaTime));
    for (size_t i = 0; i < ids.size(); ++i) {
        auto element = ModelExtensions::ElementById(model, ids[i]);
        if (!element || !element->State()) continue;
        // Asks for i + 1 times because index i is read: the third element, with i = 2, needs
        // three. The time is fetched before the pose is stored, so a failure here leaves this
        // element unchanged, though elements earlier in the loop keep their new poses.
        const float deltaTime = p.RequiredArray<float>(ParameterCode::Timestamp, i + 1)[i];
        NotificationValues::SetPoseAt(p, *element->State(), i);
        element->State()->SimulationDeltaTime = deltaTime;
        // Queued after pose and time are both in the state, so the event does not announce a
        // half-applied move.
        EventManager::Instance().Queue(std::make_shared<Model::Events::ElementMovedEvent>(element, sender));
    }
}

}  // namespace cv
