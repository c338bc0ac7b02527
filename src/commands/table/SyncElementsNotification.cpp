/*
 * Holds both ends of the pose message. Notify packs the poses stored in the elements and sends
 * them; Handle looks up the same elements by id in the receiving model, writes the poses into
 * their states and queues one event for each.
 */
#include "commands/table/SyncElementsNotification.h"

#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"

namespace cv {

const std::shared_ptr<SyncElementsNotification>& SyncElementsNotification::Instance() {
    static const auto instance = std::make_shared<SyncElementsNotification>();
    return instance;
}

void SyncElementsNotification::Notify(const std::vector<std::shared_ptr<Element>>& elements) {
    if (elements.empty()) return;
    const Model* model = &Model::Instance();
    if (!model->Connection()) return;
    RoomTable data = NotificationValues::Poses(elements);
    NotificationValues::Send(model, NotificationCode::ElementsSynced, data, true, false);
}

void SyncElementsNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::ElementsSynced, data);
    // Runs on the whole message before the first element is touched.
    NotificationValues::CheckPoses(p, model);
    // The three arrays belong together: if one is missing, no pose is applied.
    for (uint8_t key : {ParameterCode::Element, ParameterCode::Position, ParameterCode::Rotation})
        if (!p.Has(key)) return;
    const auto& ids = p.Required<std::vector<int32_t>>(ParameterCode::Element);
    for (size_t i = 0; i < ids.size(); ++i) {
        auto element = ModelExtensions::ElementById(model, ids[i]);
        // An unknown id is passed over, but i still counts it, so later ids keep their own values.
        // The id at index 2 owns floats 6 to 8 of both pose arrays.
        if (!element || !element->State()) continue;
        NotificationValues::SetPoseAt(p, *element->State(), i);
        EventManager::Instance().Queue(std::make_shared<Model::Events::ElementPositionSyncedEvent>(element, sender));
    }
}

}  // namespace cv
