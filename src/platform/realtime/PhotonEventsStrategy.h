#pragma once
#include <memory>

#include "platform/realtime/Room.h"

namespace cv {

class PhotonClient;

// What happens to each event the room client receives.
class PhotonEventsStrategy : public std::enable_shared_from_this<PhotonEventsStrategy> {
public:
    virtual ~PhotonEventsStrategy() = default;
    // True lets the client's own handling (member list, properties) run as well.
    virtual bool OnPreEvent(PhotonClient* client, const RoomEvent& e) = 0;
    // Runs after the client's own handling.
    virtual void OnPostEvent(PhotonClient* client, const RoomEvent& e) = 0;
    // The strategy to use from now on.
    virtual std::shared_ptr<PhotonEventsStrategy> SwitchTo(std::shared_ptr<PhotonEventsStrategy> newStrategy) = 0;
};

}  // namespace cv
