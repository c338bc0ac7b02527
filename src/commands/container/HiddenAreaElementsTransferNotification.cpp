/*
 * Carries the ids of moved elements to the other clients. Notify sends a table with a single key,
 * and Handle turns each id it can resolve into one queued event, leaving the work on hidden areas
 * to whoever listens for it.
 */
#include "commands/container/HiddenAreaElementsTransferNotification.h"

#include "base/Log.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"

namespace cv {

const std::shared_ptr<HiddenAreaElementsTransferNotification>& HiddenAreaElementsTransferNotification::Instance() {
    static const auto instance = std::make_shared<HiddenAreaElementsTransferNotification>();
    return instance;
}

void HiddenAreaElementsTransferNotification::Notify(const Model* model, const std::vector<int32_t>& ids,
                                                    [[maybe_unused]] int32_t playerId) {
    RoomTable data;
    // Handle gets the sender as an argument of its own, so the ids are enough.
    data.Set(ParameterCode::GameElementId, RoomValue(ids));
    NotificationValues::Send(model, NotificationCode::HiddenAreaElementsTransfer, data, true, false);
}

void HiddenAreaElementsTransferNotification::Handle(Model* model, const std::shared_ptr<Player>& sender,
                                                    const RoomTable* data) {
    Log::Debug("<color=yellow>Handle hidden area elements transfer</color>");
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::HiddenAreaElementsTransfer, data);
    const auto* ids = p.Optional<std::vector<int32_t>>(ParameterCode::GameElementId);
    if (!ids) return;
    // Ids are resolved one by one, so an unknown id is skipped without losing the rest: for ids 4
    // and 9 with 9 unknown, one event is queued for 4. An id listed twice queues two events.
    for (int32_t id : *ids)
        if (auto element = ModelExtensions::ElementById(model, id))
            EventManager::Instance().Queue(std::make_shared<Model::Events::HiddenAreaElementTransferEvent>(element));
}

}  // namespace cv
