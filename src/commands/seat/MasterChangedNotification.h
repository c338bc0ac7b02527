#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

// The master announcement (room message code 70): a client that finds itself master
// announces itself to everybody, itself included: {20: the master's player id}.
class MasterChangedNotification : public INotificationHandler {
public:
    static const std::shared_ptr<MasterChangedNotification>& Instance();

    // The room-message code and the parameter key of the announced player's id.
    static constexpr uint8_t Code = 70;
    static constexpr uint8_t PlayerKey = 20;

    // Sends {Player (20): masterId}, reliable, to everybody including the sender; nothing
    // without a model or a connection.
    void Notify(Model* model, int32_t masterId);

    uint8_t Notification() const override { return Code; }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;

    // Applies a received announcement. A client only ever announces itself, so an
    // announcement is applied only when its sender is the announced player and the election
    // run on this client's list gives it the role (Model::ElectsMaster), or when the id
    // is 0 (which only clears the marks) and its sender is the current master: every
    // player's master mark is cleared, the announced player is marked and the turn displays
    // are refreshed. Returns whether it was applied.
    static bool Apply(Model* model, const Player* sender, int32_t masterId);
};

}  // namespace cv
