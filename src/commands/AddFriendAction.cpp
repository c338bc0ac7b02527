#include "commands/AddFriendAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

AddFriendAction::AddFriendAction(int64_t userId)
    : _userId(userId) {
}

void AddFriendAction::Execute() { Log::Debug("Execute AddFriendAction"); }

}  // namespace cv
