/*
 * Holds a connection's state and announces changes through the event manager, with the connection
 * itself in the event. That needs a shared pointer, so a change made during construction only sets
 * a flag, which Make later turns into an event.
 */
#include "service/connection/GameConnection.h"

#include "model/Config.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"

namespace cv {

namespace {
std::shared_ptr<Event> MakeStateChangedEvent(std::shared_ptr<GameConnection> connection) {
    return std::make_shared<Model::Events::GameConnectionStateChangedEvent>(std::move(connection));
}
}  // namespace

void GameConnection::SetState(ConnectionState value) {
    if (value == _state) return;
    _state = value;
    Config::Instance().Log()->DebugFormat("Game connection state: {0}", value);
    QueueStateChanged();
}

void GameConnection::QueueStateChanged() {
    auto self = weak_from_this().lock();
    if (!self) {
        // Still being constructed: announced by Make once the connection is shared.
        _announcePending = true;
        return;
    }
    EventManager::Instance().Queue(MakeStateChangedEvent(self));
}

void GameConnection::RaiseStateChanged() {
    auto self = weak_from_this().lock();
    if (!self) return;
    EventManager::Instance().Raise(MakeStateChangedEvent(self));
}

void GameConnection::AnnouncePendingState() {
    if (!_announcePending) return;
    // Several changes during construction leave one flag, so one event is queued, and its
    // listeners read the latest state from the connection.
    _announcePending = false;
    QueueStateChanged();
}

}  // namespace cv
