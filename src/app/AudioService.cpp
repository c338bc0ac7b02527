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

AudioService::AudioService(Injector& injector) : AudioManager(injector.TryGet<IAudioManager>()) {}

void AudioService::Initialize() {
    // Weak: the container owns the service, and a torn-down container leaves no dangling one.
    Published() = weak_from_this();
}

std::shared_ptr<AudioService> AudioService::Instance() { return Published().lock(); }

}  // namespace cv
