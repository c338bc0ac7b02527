/*
 * Looks up the tagged parent in the current scene and adds the notification stack to it, so the
 * scene holding that object has to be current when the command runs.
 */
#include "app/dialogs/InitNotificationManagerCommand.h"

#include "base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

namespace cv {

void InitNotificationManagerCommand::Execute() {
    auto parent = Scene::Current().FindWithTag(ParentTag);
    Log::Assert(static_cast<bool>(parent), "Object with tag {0} not found", std::string(ParentTag));
    if (parent) Templates::AddComponent(*parent, ComponentTemplate{StackKind, {}});
}

}  // namespace cv
