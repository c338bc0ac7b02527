#pragma once
#include <cstdint>
#include <memory>

namespace cv {

class Model;
class Player;
class RoomTable;

// A handler of one room-message code.
class INotificationHandler {
public:
    virtual ~INotificationHandler() = default;
    // The message code it takes.
    virtual uint8_t Notification() const = 0;
    // Applies one received message; `sender` and `data` may be null. A missing key or a
    // value of the wrong type is a handling error (thrown), never undefined behaviour.
    virtual void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) = 0;
};

}  // namespace cv
