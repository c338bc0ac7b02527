#pragma once
// Makes the application's audio manager reachable from objects that the container does not
// inject (the items of the in-game menus play their click through it). The container makes
// the one instance at start-up; Initialize publishes it, and it stays published until
// another instance replaces it.
#include <memory>

namespace cv {

class IAudioManager;
class Injector;

class AudioService : public std::enable_shared_from_this<AudioService> {
public:
    AudioService() = default;
    explicit AudioService(Injector& injector);

    std::shared_ptr<IAudioManager> AudioManager;

    // Publishes this instance as Instance.
    void Initialize();
    // The container's hook right after making the instance.
    void PostConstruct() { Initialize(); }
    // The published instance, or null.
    static std::shared_ptr<AudioService> Instance();
};

}  // namespace cv
