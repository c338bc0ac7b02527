#pragma once
#include <deque>
#include <mutex>

#include "platform/realtime/PhotonEventsStrategy.h"

namespace cv {

// Holds events back, in arrival order, while the table loads; the client still keeps its
// member list current. Switching to another strategy replays them there.
class PhotonCollectorStrategy : public PhotonEventsStrategy {
public:
    struct EventInfo {
        PhotonClient* Client = nullptr;
        RoomEvent Data;
    };

    bool OnPreEvent(PhotonClient* client, const RoomEvent& e) override;
    void OnPostEvent(PhotonClient*, const RoomEvent&) override {}
    std::shared_ptr<PhotonEventsStrategy> SwitchTo(std::shared_ptr<PhotonEventsStrategy> newStrategy) override;

    size_t Count() const;
    // Forgets every held event (the connection closes before they were replayed).
    void Clear();

private:
    mutable std::mutex _lock;
    std::deque<EventInfo> _eventsQueue;
};

}  // namespace cv
