#pragma once
// Makes the application's audio manager reachable from objects that the container does not
// inject (the items of the in-game menus play their click through it). The container makes
// the one instance at start-up; Initialize publishes it, and it stays published until
// another instance replaces it. The audio manager is taken from the container when it is
// first asked for, so making the service early makes no audio manager before its time.
#include <memory>

namespace cv {

class IAudioManager;
class Injector;

class AudioService : public std::enable_shared_from_this<AudioService> {
public:
    AudioService() = default;
    // The container owns the service, so it outlives it.
    explicit AudioService(Injector& injector) : _injector(&injector) {}

    // None when the container binds none.
    std::shared_ptr<IAudioManager> AudioManager();
    void SetAudioManager(std::shared_ptr<IAudioManager> audioManager) { _audioManager = std::move(audioManager); }

    // Publishes this instance as Instance.
    void Initialize();
    // The container's hook right after making the instance.
    void PostConstruct() { Initialize(); }
    // The published instance, or null.
    static std::shared_ptr<AudioService> Instance();

private:
    Injector* _injector = nullptr;
    std::shared_ptr<IAudioManager> _audioManager;
};

}  // namespace cv
