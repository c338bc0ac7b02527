#pragma once
// Turns the outcome of friend requests into signals carrying the user id. No client-mode
// step subscribes it.
#include <cstdint>
#include <memory>

#include "model/events/EventProcessor.h"

namespace cv {

class Injector;
class PlayerFriendAddedSignal;
class PlayerFriendNotAddedSignal;
class PlayerFriendNotRemovedSignal;
class PlayerFriendRemovedSignal;

class PlayerFriendsEventProcessor : public TypedEventProcessor<int64_t> {
public:
    explicit PlayerFriendsEventProcessor(Injector& injector);

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<int64_t>>& e) override;

private:
    std::shared_ptr<PlayerFriendAddedSignal> _playerFriendAddedSignal;
    std::shared_ptr<PlayerFriendNotAddedSignal> _playerFriendNotAddedSignal;
    std::shared_ptr<PlayerFriendRemovedSignal> _playerFriendRemovedSignal;
    std::shared_ptr<PlayerFriendNotRemovedSignal> _playerFriendNotRemovedSignal;
};

}  // namespace cv
