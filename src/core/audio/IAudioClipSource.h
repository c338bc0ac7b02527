#pragma once
// Loaded sound clips by name (the resource manager gives them from the content bundles).
#include <memory>
#include <string>

#include "engine/audio/SoundClip.h"

namespace cv {

class IAudioClipSource {
public:
    virtual ~IAudioClipSource() = default;
    // Null when no clip of that name is loaded. Not const: a source may decode on demand.
    virtual std::shared_ptr<SoundClip> FindClip(const std::string& name) = 0;
};

}  // namespace cv
