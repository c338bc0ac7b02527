/*
 * Sorts four outcomes by event name and passes the same user id on through a separate signal for
 * each. Success and failure are told apart by which signal arrives, since the id is the only thing
 * it carries.
 */
#include "app/events/PlayerFriendsEventProcessor.h"

#include "app/signals/DomainSignals.h"
#include "base/Log.h"
#include "model/events/ModelEvents.h"
#include "platform/compose/Injector.h"
#include "app/signals/SignalOf.h"

namespace cv {

using Names = Model::Events;

PlayerFriendsEventProcessor::PlayerFriendsEventProcessor(Injector& injector)
    : _playerFriendAddedSignal(SignalOf<PlayerFriendAddedSignal>(injector)),
      _playerFriendNotAddedSignal(SignalOf<PlayerFriendNotAddedSignal>(injector)),
      _playerFriendRemovedSignal(SignalOf<PlayerFriendRemovedSignal>(injector)),
      _playerFriendNotRemovedSignal(SignalOf<PlayerFriendNotRemovedSignal>(injector)) {}

// The id is forwarded unchecked, so a zero or negative value reaches the listeners as it came. A
// null event or an unknown name sends nothing and still returns true.
bool PlayerFriendsEventProcessor::ProcessTyped(const std::shared_ptr<EventOf<int64_t>>& e) {
    if (!e) return true;
    const std::string_view name = e->Name();
    const int64_t id = e->Args();
    if (name == Names::FriendAdded) {
        Log::Debug("Friend added, Id: '{0}'", id);
        _playerFriendAddedSignal->Dispatch(id);
    } else if (name == Names::FriendNotAdded) {
        Log::Debug("Friend not added, Id: '{0}'", id);
        _playerFriendNotAddedSignal->Dispatch(id);
    } else if (name == Names::FriendRemoved) {
        Log::Debug("Friend removed, Id: '{0}'", id);
        _playerFriendRemovedSignal->Dispatch(id);
    } else if (name == Names::FriendNotRemoved) {
        Log::Debug("Friend not removed, Id: '{0}'", id);
        _playerFriendNotRemovedSignal->Dispatch(id);
    }
    return true;
}

}  // namespace cv
