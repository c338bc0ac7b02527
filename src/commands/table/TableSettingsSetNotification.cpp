/*
 * Replaces the setup's table settings with those read from the host's JSON message and then queues
 * an event about it. Handle goes through its checks first, from the presence of the text to the
 * sender and the parsed result, and the setup stays unchanged until all of them have passed.
 */
#include "commands/table/TableSettingsSetNotification.h"

#include "base/Log.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/SenderPolicy.h"
#include "model/Config.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "service/json/IJsonConverter.h"
#include "service/json/JsonRecord.h"
#include "service/connection/RoomTable.h"
#include "service/connection/RoomValue.h"
#include "service/records/TableRecords.h"

namespace cv {

const std::shared_ptr<TableSettingsSetNotification>& TableSettingsSetNotification::Instance() {
    static const auto instance = std::make_shared<TableSettingsSetNotification>();
    return instance;
}

void TableSettingsSetNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !data) return;
    const RoomValue* value = data->Find(ParameterCode::Value);
    const std::string* text = value ? value->As<std::string>() : nullptr;
    if (!text || text->empty()) return;
    // The sender is checked before parsing, so text that does not come from the host is never read
    // as settings.
    if (!SenderPolicy::FromHost(NotificationCode::TableSettingsSet, model, sender.get())) return;
    // Unreadable settings are a handling error of this message (the registry logs it).
    auto settings = Config::Instance().JsonConverter()->To<GameTableSettings>(*text);
    if (!settings || !model->Setup()) return;
    // The record is replaced as a whole, not merged with the old one, and it is stored before the
    // event is queued so that listeners find the new settings.
    model->Setup()->TableSettings = settings;
    EventManager::Instance().Queue(std::make_shared<Model::Events::TableSettingsSetEvent>(model));
}

}  // namespace cv
