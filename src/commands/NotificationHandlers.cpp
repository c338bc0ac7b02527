/*
 * Routes incoming room messages to handlers by message code. Construction registers the built-in
 * handler and those added through AddDefaultHandler; Handle then looks up the code and runs its
 * handlers in registration order.
 */
#include "commands/NotificationHandlers.h"

#include <algorithm>

#include "commands/AddElementNotification.h"
#include "base/Errors.h"

namespace cv {

NotificationHandlers::NotificationHandlers(Model* model) : _model(model) {
    if (!model) throw ArgumentNullException("model");
    RegisterHandlers(DefaultHandlers());
}

namespace {
// A function-local static is created on first use, so handlers can be added even during static
// initialisation.
NotificationHandlers::HandlerList& AddedHandlers() {
    static NotificationHandlers::HandlerList handlers;
    return handlers;
}
}  // namespace

NotificationHandlers::HandlerList NotificationHandlers::DefaultHandlers() {
    // The message classes list their Instance objects here, in registration order.
    HandlerList handlers;
    handlers.push_back(AddElementNotification::Instance());
    const auto& added = AddedHandlers();
    handlers.insert(handlers.end(), added.begin(), added.end());
    return handlers;
}

// Reaches only objects constructed afterwards, because the constructor copies the list; null is
// ignored.
void NotificationHandlers::AddDefaultHandler(std::shared_ptr<INotificationHandler> handler) {
    if (handler) AddedHandlers().push_back(std::move(handler));
}

void NotificationHandlers::RegisterHandlers(const HandlerList& handlers) {
    for (const auto& handler : handlers) {
        if (!handler) continue;
        auto& list = _handlers[handler->Notification()];
        // The same object is kept once per code, so registering it twice does not make it run
        // twice.
        if (std::find(list.begin(), list.end(), handler) == list.end()) list.push_back(handler);
    }
}

void NotificationHandlers::Handle(uint8_t code, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    // Uses find because operator[] would insert an empty list for each unknown code.
    auto it = _handlers.find(code);
    if (it == _handlers.end() || it->second.empty()) return;
    // A copy: a handler may send a message that is handled re-entrantly.
    const HandlerList handlers = it->second;
    for (const auto& handler : handlers) handler->Handle(_model, sender, data);
}

}  // namespace cv
