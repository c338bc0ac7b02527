#pragma once
// Where sound goes: real output or a record for tests.
#include <memory>
#include <string>

#include "engine/audio/IAudioSource.h"

namespace cv {

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // A new source; the name only tells sources apart in records and logs.
    virtual std::shared_ptr<IAudioSource> CreateSource(const std::string& name) = 0;
};

}  // namespace cv
