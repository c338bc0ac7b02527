/*
 * Shares a player's away status between clients. Notify sends the status as one byte without
 * naming a player; Handle takes the sender as the player meant, checks the byte, stores the status
 * and queues an event for the sender's seat.
 */
#include "commands/presence/SetAfkStatusNotification.h"

#include "base/Format.h"
#include "base/Log.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"

namespace cv {

const std::shared_ptr<SetAfkStatusNotification>& SetAfkStatusNotification::Instance() {
    static const auto instance = std::make_shared<SetAfkStatusNotification>();
    return instance;
}

void SetAfkStatusNotification::Notify(const std::shared_ptr<Seat>& seat, AfkStatus status) {
    if (!seat || !seat->Model() || !seat->Model()->Connection()) return;
    Log::Info("<color=blue>SetAfkStatusNotification. Notify.</color>");
    RoomTable data;
    // Sent as uint8_t because Handle asks for exactly that type; change both together.
    data.Set(ParameterCode::Type, RoomValue(static_cast<uint8_t>(status)));
    NotificationValues::Send(seat->Model(), NotificationCode::SetAfkStatus, data, true, false);
}

void SetAfkStatusNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    // Tested before the payload is read, so a bad status byte from a sender without a seat raises
    // no error.
    auto seat = sender->Seat();
    if (!seat) return;
    Log::Info("<color=blue>SetAfkStatusNotification. Handle.</color>");
    const NotificationParameters p(NotificationCode::SetAfkStatus, data);
    const uint8_t value = p.Required<uint8_t>(ParameterCode::Type);
    const auto status = static_cast<AfkStatus>(value);
    // The cast accepts any byte, so the value is compared with the known ones; an unknown byte
    // throws before the sender's status is touched.
    if (status != AfkStatus::Unknown && status != AfkStatus::Away && status != AfkStatus::Here)
        throw NotificationDataException(Format("Room message {0}: unknown away status {1}", p.Code(), int32_t{value}));
    sender->SetAfkStatus(status);
    // Queued after the status is stored, so a listener that reads it from the player gets the new
    // one.
    EventManager::Instance().Queue(std::make_shared<Model::Events::SetAfkStatusEvent>(seat));
}

}  // namespace cv
