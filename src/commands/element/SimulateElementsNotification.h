#pragma once
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Element;

// The physics of elements started or stopped (code 56, to the others; a start unreliable, a
// stop reliable): {10: element ids, 30: positions, 40: rotations (three floats per element in
// the order of the ids), 90: simulate}. A receiver takes pose and flag for each element it
// knows; a pose list that ends before an element's three values ends the message there.
class SimulateElementsNotification : public INotificationHandler {
public:
    static const std::shared_ptr<SimulateElementsNotification>& Instance();

    // Sends the stored poses and the flag, then queues "Model.Element.SimulationChanged" for
    // each element; nothing without elements or a connection.
    void Notify(const std::vector<std::shared_ptr<Element>>& elements, bool doSimulation, bool reliable);

    uint8_t Notification() const override { return Byte(NotificationCode::ElementsSimulationChange); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
