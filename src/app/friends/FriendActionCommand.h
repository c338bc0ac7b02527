#pragma once
// The add- and remove-friend commands of the finish screen: each runs the current player's
// friend command of its kind for another player's user id, and does nothing without a
// current player. The outcome is reported by the model events of those commands alone.
#include <cstdint>

#include "commands/frame/ActionType.h"
#include "platform/compose/Command.h"

namespace cv {

class Injector;
class Model;

class FriendActionCommand : public Command {
public:
    void Execute(int64_t friendId);

protected:
    FriendActionCommand(Injector& injector, ActionType type, const char* name);

private:
    Model* _domainModel;
    ActionType _type;
    const char* _name;
};

}  // namespace cv
