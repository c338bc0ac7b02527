/*
 * Answers a clip lookup by asking the resource manager for the current asset first and consulting
 * the decoded cache only afterwards, so the cache never outvotes the store.
 */
#include "core/audio/ResourceAudioClipSource.h"

#include "base/Log.h"
#include "core/resources/IResourceManager.h"

namespace cv {

bool ResourceAudioClipSource::Lives(const Decoded& entry) {
    auto asset = entry.Asset.lock();
    return asset && !asset->IsDestroyed() && !asset->Data().empty();
}

std::shared_ptr<SoundClip> ResourceAudioClipSource::FindClip(const std::string& name) {
    auto asset = _resources ? _resources->Get<AudioClip>(name) : nullptr;
    if (!asset || asset->IsDestroyed() || asset->Data().empty()) {
        _decoded.erase(name);
        return nullptr;
    }
    auto it = _decoded.find(name);
    // Compares asset identity, not just the name, so a replacement under the same name misses. A
    // cached null clip also returns here, which prevents repeated decoding and logging.
    if (it != _decoded.end() && it->second.Asset.lock() == asset) return it->second.Clip;
    Prune();
    std::string error;
    auto clip = _backend ? _backend->Decode(name, asset->Data(), &error) : nullptr;
    if (!clip) Log::Error("Sound '{0}' does not decode: {1}", name, _backend ? error : std::string("no audio back end"));
    // Failures are stored too.
    _decoded[name] = Decoded{asset, clip};
    return clip;
}

void ResourceAudioClipSource::Prune() {
    std::erase_if(_decoded, [](const auto& entry) { return !Lives(entry.second); });
}

}  // namespace cv
