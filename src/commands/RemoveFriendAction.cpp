#include "commands/RemoveFriendAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

RemoveFriendAction::RemoveFriendAction(int64_t userId)
    : _userId(userId) {
}

void RemoveFriendAction::Execute() { Log::Debug("Execute RemoveFriendAction"); }

}  // namespace cv
