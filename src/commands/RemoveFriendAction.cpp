#include "commands/RemoveFriendAction.h"

#include "model/Errors.h"
#include "model/Log.h"

namespace cv {

RemoveFriendAction::RemoveFriendAction(int64_t userId)
    : _userId(userId) {
}

void RemoveFriendAction::Execute() { Log::Debug("Execute RemoveFriendAction"); }

}  // namespace cv
