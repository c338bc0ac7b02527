/*
 * Loads a window's built-in template and stores it under the window id's name, leaving the store
 * unchanged when the load fails.
 */
#include "app/startup/PreloaderTemplates.h"

#include "base/EnumNames.h"
#include "core/resources/ResourceStorage.h"
#include "engine/overlay/WindowTemplate.h"

namespace cv {

bool PreloaderTemplates::Store(ResourceStorage& storage, GUIElements gui) {
    const std::string name(EnumName(gui));
    auto loaded = WindowTemplates::Load(Path + name);
    if (!loaded) return false;
    storage.Add(name, loaded, true);
    return true;
}

}  // namespace cv
