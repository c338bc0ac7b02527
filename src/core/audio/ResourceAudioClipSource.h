#pragma once
// Sound clips out of the resource manager's store: the content's audio clip asset (its
// encoded bytes) decoded once by the audio back end into the clip it plays. A decoded clip
// is kept while its asset lives with its data; an asset that was unloaded, destroyed or
// replaced in the store is decoded afresh or gives none. Bytes that do not decode are
// logged once per asset and give none. Main thread only.
#include <map>
#include <memory>
#include <string>

#include "core/audio/IAudioClipSource.h"
#include "engine/audio/IAudioBackend.h"

namespace cv {

class AudioClip;
class IResourceManager;

class ResourceAudioClipSource final : public IAudioClipSource {
public:
    ResourceAudioClipSource(std::shared_ptr<IResourceManager> resources, std::shared_ptr<IAudioBackend> backend)
        : _resources(std::move(resources)), _backend(std::move(backend)) {}

    std::shared_ptr<SoundClip> FindClip(const std::string& name) override;
    // Drops the decoded clips whose assets are gone or emptied.
    void Prune();
    size_t DecodedCount() const { return _decoded.size(); }

private:
    struct Decoded {
        std::weak_ptr<AudioClip> Asset;
        // None when the asset's bytes did not decode.
        std::shared_ptr<SoundClip> Clip;
    };
    static bool Lives(const Decoded& entry);

    std::shared_ptr<IResourceManager> _resources;
    std::shared_ptr<IAudioBackend> _backend;
    std::map<std::string, Decoded> _decoded;
};

}  // namespace cv
