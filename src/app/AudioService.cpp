#include "app/AudioService.h"

#include "core/audio/IAudioManager.h"
#include "platform/compose/Injector.h"

namespace cv {
namespace {
std::weak_ptr<AudioService>& Published() {
    static std::weak_ptr<AudioService> instance;
    return instance;
}
}  // namespace

std::shared_ptr<IAudioManager> AudioService::AudioManager() {
    if (!_audioManager && _injector) _audioManager = _injector->TryGet<IAudioManager>();
    return _audioManager;
}

void AudioService::Initialize() {
    // Weak: the container owns the service, and a torn-down container leaves no dangling one.
    Published() = weak_from_this();
}

std::shared_ptr<AudioService> AudioService::Instance() { return Published().lock(); }

}  // namespace cv
