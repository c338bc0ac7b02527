#include "commands/AddFriendAction.h"

#include "model/Errors.h"
#include "model/Log.h"

namespace cv {

AddFriendAction::AddFriendAction(int64_t userId)
    : _userId(userId) {
}

void AddFriendAction::Execute() { Log::Debug("Execute AddFriendAction"); }

}  // namespace cv
