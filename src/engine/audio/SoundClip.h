#pragma once
// A loaded sound: its name and what the back end plays. The samples belong to the back end
// that decoded them; the recording back end has none.
#include <memory>
#include <string>

namespace cv {

struct SoundClip {
    std::string Name;
    // Length in seconds, 0 when unknown.
    float Length = 0;
    // The back end's decoded samples.
    std::shared_ptr<void> Samples;
};

}  // namespace cv
