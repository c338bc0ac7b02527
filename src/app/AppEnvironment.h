#pragma once
#include <memory>
#include <string>

#include "app/BuiltInTexts.h"

namespace cv {

class IAnalyticsClient;
class IAudioBackend;
class IPreferenceStore;

// What the application is given by the device: its built-in texts ("config"), its
// persistent data folder (local saves), its key-value preference store, its sound output and
// its web-analytics client. Without a sound output the audio manager opens SDL2_mixer's
// (SDL's dummy driver on a machine without sound); without an analytics client usage hits go
// over HTTPS to the deployment's analytics host.
struct AppEnvironment {
    BuiltInTexts Resources;
    std::string DataFolder;
    std::shared_ptr<IPreferenceStore> Preferences;
    std::shared_ptr<IAudioBackend> Audio;
    std::shared_ptr<IAnalyticsClient> AnalyticsClient;
    // Whether the log also writes info and warning lines (and, with Debug, debug lines) to the
    // engine's log; by default it writes errors only.
    bool Verbose = false;
    bool Debug = false;
};

}  // namespace cv
