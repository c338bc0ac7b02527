#pragma once
// Replays a sprite animation from its first frame every few seconds while its object is
// active.
#include <cstdint>
#include <memory>

#include "engine/runtime/Behaviour.h"

namespace cv {

class ISpriteAnimation;

class AnimationRepeater final : public Behaviour {
public:
    AnimationRepeater() = default;

    std::shared_ptr<ISpriteAnimation> SpriteAnimation;
    // Seconds between two plays.
    int32_t Delay = 3;

protected:
    void Start() override;

private:
    static Routine Repeat(AnimationRepeater* self);
};

}  // namespace cv
