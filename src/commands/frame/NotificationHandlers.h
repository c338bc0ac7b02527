#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"

namespace cv {

// The room-message handlers of one game connection, filed under their codes.
class NotificationHandlers {
public:
    using HandlerList = std::vector<std::shared_ptr<INotificationHandler>>;

    // Registers the message classes' handlers (DefaultHandlers) for the model; a null model
    // fails with an argument error naming "model".
    explicit NotificationHandlers(Model* model);

    // The process-wide handler objects of the message classes, in registration order,
    // followed by those added with AddDefaultHandler.
    static HandlerList DefaultHandlers();
    // Adds a handler to every registry made from now on.
    static void AddDefaultHandler(std::shared_ptr<INotificationHandler> handler);

    // Adds handlers; one already listed for its code is not added twice.
    void RegisterHandlers(const HandlerList& handlers);
    // Hands one message to every handler of its code, in registration order. A code
    // without handlers does nothing. A handler's error is logged with the code and ends the
    // dispatch of that message only.
    void Handle(uint8_t code, const std::shared_ptr<Player>& sender, const RoomTable* data);

private:
    Model* _model;
    std::map<uint8_t, HandlerList> _handlers;
};

}  // namespace cv
