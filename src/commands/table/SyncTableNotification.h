#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Element;

// The master's whole-table sync (code 95, reliable, to the others): parallel arrays of the
// elements with unsent changes, {10: ids, 30: positions float[3n], 40: rotations float[3n],
// 50: bottom faces byte[n], 51: Locked and SimulatePhysics bool[2n], 60: DeckId and Seat
// int[2n], 0 for none}. A receiver applies it only from the room's master, skips unknown ids,
// leaves the fields of a short array alone and queues "Model.Element.Synced".
class SyncTableNotification : public INotificationHandler {
public:
    static const std::shared_ptr<SyncTableNotification>& Instance();

    // Nothing without a model, elements or connection; elements without a state are left out.
    void Notify(Model* model, const std::vector<std::shared_ptr<Element>>& elements);

    uint8_t Notification() const override { return Byte(NotificationCode::TableSynced); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
