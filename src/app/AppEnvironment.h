#pragma once
#include <memory>
#include <string>

#include "app/BuiltInTexts.h"

namespace cv {

class IPreferenceStore;

// What the application is given by the device: its built-in texts ("config"), its
// persistent data folder (local saves) and its key-value preference store.
struct AppEnvironment {
    BuiltInTexts Resources;
    std::string DataFolder;
    std::shared_ptr<IPreferenceStore> Preferences;
};

}  // namespace cv
