/*
 * A command that carries just a user id; Execute returns without a result, and the outcome follows
 * as a queued event.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/frame/IAction.h"
#include "commands/frame/ActionType.h"

namespace cv {

// Adds the user as friend.
class AddFriendAction : public IAction {
public:
    explicit AddFriendAction(int64_t userId);
    ActionType Type() const override { return ActionType::AddFriend; }
    void Execute() override;

private:
    int64_t _userId;
};

}  // namespace cv
