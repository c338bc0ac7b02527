#pragma once
// Starts the notification stack: the interface's stack view is added, as the component kind
// "NotificationsManagerView" that the interface registers, to the scene object tagged
// "NotificationsParent". Without that object the assertion "Object with tag {0} not found" is
// the only report; without the kind the engine logs it and nothing is added.
#include "platform/compose/Command.h"

namespace cv {

class InitNotificationManagerCommand : public Command {
public:
    static constexpr const char* ParentTag = "NotificationsParent";
    static constexpr const char* StackKind = "NotificationsManagerView";

    void Execute();
};

}  // namespace cv
