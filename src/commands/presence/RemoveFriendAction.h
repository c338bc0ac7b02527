/*
 * A command that carries just a user id; Execute does not wait for the service, and the outcome
 * follows as a queued event.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/frame/IAction.h"
#include "commands/frame/ActionType.h"

namespace cv {

// Removes the user from the friends.
class RemoveFriendAction : public IAction {
public:
    explicit RemoveFriendAction(int64_t userId);
    ActionType Type() const override { return ActionType::RemoveFriend; }
    void Execute() override;

private:
    int64_t _userId;
};

}  // namespace cv
