#pragma once
// A transform's local position, local scale or local Euler angles animated towards an end
// value that may be changed between runs, so one tween is kept and re-targeted for every move
// instead of a new one being made. The start is read each time the tween begins; Euler angles
// run angle by angle from the angles read back to the end as given. Ends with the
// transform's object.
#include <memory>

#include "engine/runtime/Tween.h"
#include "engine/scene/Transform.h"

namespace cv {

class Vec3TweenProperty final : public TweenProperty {
public:
    enum class Kind : int32_t { LocalPosition = 0, LocalScale = 1, LocalEulerAngles = 2 };

    Vec3TweenProperty(Transform& target, Kind kind, const Vec3& end)
        : _target(std::static_pointer_cast<Transform>(target.shared_from_this())), _kind(kind), _end(end) {}

    const Vec3& EndValue() const { return _end; }
    void ResetWithNewEndValue(const Vec3& end) { _end = end; }

    void Prepare() override {
        if (auto target = _target.lock()) _start = Read(*target);
    }
    void Apply(float t) override {
        auto target = _target.lock();
        if (!target) return;
        Vec3 value = _start + (_end - _start) * t;
        switch (_kind) {
            case Kind::LocalPosition: target->SetLocalPosition(value); break;
            case Kind::LocalScale: target->SetLocalScale(value); break;
            case Kind::LocalEulerAngles: target->SetLocalEulerAngles(value); break;
        }
    }
    bool Alive() const override {
        auto target = _target.lock();
        return target && !target->IsDestroyed();
    }

private:
    Vec3 Read(const Transform& target) const {
        switch (_kind) {
            case Kind::LocalPosition: return target.LocalPosition();
            case Kind::LocalScale: return target.LocalScale();
            case Kind::LocalEulerAngles: return target.LocalEulerAngles();
        }
        return Vec3(0);
    }

    std::weak_ptr<Transform> _target;
    Kind _kind;
    Vec3 _start{0};
    Vec3 _end;
};

}  // namespace cv
