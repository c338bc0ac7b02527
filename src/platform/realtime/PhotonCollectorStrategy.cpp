/*
 * Queues each incoming event together with its client, then drains the queue into the next
 * strategy when the connection switches. The mutex guards every access to the queue.
 */
#include "platform/realtime/PhotonCollectorStrategy.h"

#include "base/RunContained.h"

namespace cv {

bool PhotonCollectorStrategy::OnPreEvent(PhotonClient* client, const RoomEvent& e) {
    std::lock_guard lock(_lock);
    _eventsQueue.push_back({client, e});
    return true;
}

std::shared_ptr<PhotonEventsStrategy> PhotonCollectorStrategy::SwitchTo(std::shared_ptr<PhotonEventsStrategy> newStrategy) {
    // Replaying into itself would queue each event again and never finish, so that case, like
    // null, leaves the queue as it is.
    if (newStrategy && newStrategy.get() != this) {
        while (true) {
            EventInfo entry;
            {
                // The lock covers only the removal, so a replayed handler can call back into this
                // object without deadlock. Events that arrive meanwhile are drained by the same
                // loop.
                std::lock_guard lock(_lock);
                if (_eventsQueue.empty()) break;
                entry = std::move(_eventsQueue.front());
                _eventsQueue.pop_front();
            }
            // One held message that fails must not keep the others from being replayed.
            RunContained(
                [&] {
                    // The result is ignored: the client already did its own handling when the
                    // event arrived.
                    newStrategy->OnPreEvent(entry.Client, entry.Data);
                    newStrategy->OnPostEvent(entry.Client, entry.Data);
                },
                [&](const std::exception* error) {
                    Log::Write(LogLevel::Error,
                               "A held room message " + std::to_string(entry.Data.Code) + " could not be replayed", error);
                });
        }
    }
    return newStrategy;
}

size_t PhotonCollectorStrategy::Count() const {
    std::lock_guard lock(_lock);
    return _eventsQueue.size();
}

void PhotonCollectorStrategy::Clear() {
    std::lock_guard lock(_lock);
    _eventsQueue.clear();
}

}  // namespace cv
