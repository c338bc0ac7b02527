#pragma once
// A clip source of the tests that has a clip of every name asked for (without samples).
#include <memory>
#include <string>

#include "core/audio/IAudioClipSource.h"

namespace cv::test {

class AnyClip : public IAudioClipSource {
public:
    std::shared_ptr<SoundClip> FindClip(const std::string& name) override {
        return std::make_shared<SoundClip>(SoundClip{name, 1, nullptr});
    }
};

}  // namespace cv::test
