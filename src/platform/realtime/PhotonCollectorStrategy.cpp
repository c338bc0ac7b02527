#include "platform/realtime/PhotonCollectorStrategy.h"

namespace cv {

bool PhotonCollectorStrategy::OnPreEvent(PhotonClient* client, const RoomEvent& e) {
    std::lock_guard lock(_lock);
    _eventsQueue.push_back({client, e});
    return true;
}

std::shared_ptr<PhotonEventsStrategy> PhotonCollectorStrategy::SwitchTo(std::shared_ptr<PhotonEventsStrategy> newStrategy) {
    if (newStrategy && newStrategy.get() != this) {
        while (true) {
            EventInfo entry;
            {
                std::lock_guard lock(_lock);
                if (_eventsQueue.empty()) break;
                entry = std::move(_eventsQueue.front());
                _eventsQueue.pop_front();
            }
            newStrategy->OnPreEvent(entry.Client, entry.Data);
            newStrategy->OnPostEvent(entry.Client, entry.Data);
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
