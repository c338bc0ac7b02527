/*
 * Shares where elements stand as one message of three parallel lists: ids, positions and
 * rotations. The sending side packs them from the elements it is given. The receiving side walks
 * the ids, takes the vectors at the same index, writes both into the element's state and queues
 * one synced event per updated element.
 */
#include "commands/SyncElementsNotification.h"

#include "commands/NotificationParameters.h"
#include "commands/NotificationValues.h"
#include "commands/ParameterCode.h"
#include "model/Element.h"
#include "model/ElementStateInfo.h"
#include "model/EventManager.h"
#include "model/Model.h"
#include "model/ModelEvents.h"
#include "model/ModelExtensions.h"

namespace cv {

const std::shared_ptr<SyncElementsNotification>& SyncElementsNotification::Instance() {
    static const auto instance = std::make_shared<SyncElementsNotification>();
    return instance;
}

void SyncElementsNotification::Notify(const std::vector<std::shared_ptr<Element>>& elements) {
    if (elements.empty()) return;
    const Model* model = &Model::Instance();
    // Tested before the lists are built, so without a connection no packing is done.
    if (!model->Connection()) return;
    RoomTable data;
    data.Set(ParameterCode::Element, RoomValue(NotificationValues::Ids(elements)));
    data.Set(ParameterCode::Position, RoomValue(NotificationValues::Positions(elements)));
    data.Set(ParameterCode::Rotation, RoomValue(NotificationValues::Rotations(elements)));
    NotificationValues::Send(model, NotificationCode::ElementsSynced, data, true, false);
}

void SyncElementsNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::ElementsSynced, data);
    // All three keys must be there before any is read, so a message lacking one changes no
    // element.
    for (uint8_t key : {ParameterCode::Element, ParameterCode::Position, ParameterCode::Rotation})
        if (!p.Has(key)) return;
    const auto& ids = p.Required<std::vector<int32_t>>(ParameterCode::Element);
    for (size_t i = 0; i < ids.size(); ++i) {
        auto element = ModelExtensions::ElementById(model, ids[i]);
        // An unknown id or an element without state is skipped alone; the index still advances, so
        // later ids keep their own vectors.
        if (!element || !element->State()) continue;
        const Vector3 position = p.VectorAt(ParameterCode::Position, i);
        const Vector3 rotation = p.VectorAt(ParameterCode::Rotation, i);
        element->State()->SetPosition(position);
        element->State()->SetRotation(rotation);
        EventManager::Instance().Queue(std::make_shared<Model::Events::ElementPositionSyncedEvent>(element, sender));
    }
}

}  // namespace cv
