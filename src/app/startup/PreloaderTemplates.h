#pragma once
// The preloader windows (the start-up background, the modal blocker, the help windows, the
// loading dialog) are built in: their templates live under "GUI/preloader/" followed by the
// window id's name, and go into the resource store under that name, persistent, before the
// window manager is asked for the window.
#include <string>

#include "app/GUIElements.h"

namespace cv {

class ResourceStorage;

class PreloaderTemplates {
public:
    static constexpr const char* Path = "GUI/preloader/";

    // False (the template registry logs why) when the build has no such template.
    static bool Store(ResourceStorage& storage, GUIElements gui);
};

}  // namespace cv
