#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

// New table settings (code 96): {25: the GameTableSettings record as JSON}. Applied only from
// the table's host, since the settings gate who may manage players and the party; text that
// reads as nothing, or a model without a setup, changes nothing. Queues
// "Model.TableSettingsSet". This client only receives it.
class TableSettingsSetNotification : public INotificationHandler {
public:
    static const std::shared_ptr<TableSettingsSetNotification>& Instance();

    uint8_t Notification() const override { return Byte(NotificationCode::TableSettingsSet); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
