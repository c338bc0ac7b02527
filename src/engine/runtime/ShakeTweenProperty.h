#pragma once
// A transform's local position or scale shaken about the value it has when the tween begins:
// each axis swings by up to its strength, `vibrato` times and a little faster on each next
// axis, dying away to the rest value at the end. Deterministic, so every client shows the
// same shake. Ends with the transform's object.
#include <cstdint>
#include <memory>

#include "engine/runtime/Tween.h"

namespace cv {

class ShakeTweenProperty final : public TweenProperty {
public:
    enum class Channel : int32_t { LocalPosition = 0, LocalScale = 1 };
    ShakeTweenProperty(Transform& target, Channel channel, const Vec3& strength, int32_t vibrato = 10);
    void Prepare() override;
    void Apply(float t) override;
    bool Alive() const override;

private:
    std::weak_ptr<Transform> _target;
    Channel _channel;
    Vec3 _strength;
    int32_t _vibrato;
    Vec3 _rest{0};
};

}  // namespace cv
