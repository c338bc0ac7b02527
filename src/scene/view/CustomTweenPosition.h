#pragma once
// A tween of a transform's local position from one point to another that may leave the x or
// the y coordinate alone, so other code can move the object along that axis while the tween
// runs; z always follows the tween.
#include <memory>

#include "engine/runtime/Tween.h"
#include "engine/scene/EngineMath.h"

namespace cv {

class Transform;

class CustomTweenPosition final : public TweenProperty {
public:
    CustomTweenPosition(Transform& target, const Vec3& from, const Vec3& to);

    bool LerpX = true;
    bool LerpY = true;

    void Prepare() override {}
    void Apply(float t) override;
    bool Alive() const override;

private:
    std::weak_ptr<Transform> _target;
    Vec3 _from;
    Vec3 _to;
};

}  // namespace cv
