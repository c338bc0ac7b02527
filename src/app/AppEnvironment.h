#pragma once
#include <memory>
#include <string>

#include "app/BuiltInTexts.h"

namespace cv {

class IAudioBackend;
class IPreferenceStore;

// What the application is given by the device: its built-in texts ("config"), its
// persistent data folder (local saves), its key-value preference store and its sound
// output. Without a sound output the audio manager opens SDL2_mixer's (SDL's dummy driver
// on a machine without sound).
struct AppEnvironment {
    BuiltInTexts Resources;
    std::string DataFolder;
    std::shared_ptr<IPreferenceStore> Preferences;
    std::shared_ptr<IAudioBackend> Audio;
    // Whether the log also writes info and warning lines (and, with Debug, debug lines) to the
    // engine's log; by default it writes errors only.
    bool Verbose = false;
    bool Debug = false;
};

}  // namespace cv
