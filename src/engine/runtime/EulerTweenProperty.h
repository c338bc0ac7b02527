#pragma once
// A transform's Euler angles (local or world) animated angle by angle, from the angles it
// reads when the tween begins to the end angles as given: a turn from 0 to 270 goes the long
// way, and angles beyond 360 turn further, so a die tumbles through every axis instead of
// taking the shortest arc. Ends with the transform's object.
#include <memory>

#include "engine/runtime/Tween.h"

namespace cv {

class EulerTweenProperty final : public TweenProperty {
public:
    EulerTweenProperty(Transform& target, bool local, const Vec3& endDegrees);
    void Prepare() override;
    void Apply(float t) override;
    bool Alive() const override;

private:
    std::weak_ptr<Transform> _target;
    bool _local;
    Vec3 _start{0}, _end;
};

}  // namespace cv
