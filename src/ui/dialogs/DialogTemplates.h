#pragma once
// The built-in window templates of the start-up and the framework: the start-up background,
// the modal blocker, the modal sprite, the loading dialog and the help windows, each a C++
// factory registered by resource path. The preloader templates live under
// "GUI/preloader/" + the window id's name, the others under "GUI/" + the name.
#include <initializer_list>
#include <string>

#include "app/GUIElements.h"

namespace cv {

class ResourceStorage;

class DialogTemplates {
public:
    static constexpr const char* PreloaderPath = "GUI/preloader/";
    static constexpr const char* WindowPath = "GUI/";

    // Registers every template with WindowTemplates; a second call changes nothing.
    static void Register();
    // The built-in resource path of a window's template ("GUI/preloader/StartupBackground").
    static std::string PathOf(GUIElements gui);
    // Loads a window's built-in template into the store under the window id's name,
    // persistent; false (logged) when there is none.
    static bool AddToStore(ResourceStorage& storage, GUIElements gui);
    // AddToStore for each of the windows the store lacks.
    static void AddMissing(ResourceStorage& storage, std::initializer_list<GUIElements> guis);
    // The templates the window manager makes itself and that come through no start-up step
    // (the modal sprite, the mobile help window), when the store lacks them.
    static void AddFrameworkTemplates(ResourceStorage& storage);
};

}  // namespace cv
