#pragma once
// Geometry on engine vectors, boxes and transforms that several subsystems share.
#include <memory>
#include <string>

#include "base/Errors.h"
#include "base/TypeNames.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/EngineMath.h"
#include "engine/scene/GameObject.h"

namespace cv {

class BoxCollider;
class Transform;

class EngineExtensions {
public:
    // The rotation applied to (point - pivot), plus pivot.
    static Vec3 RotateAroundPivot(const Vec3& point, const Vec3& pivot, const Quat& rotation) {
        return rotation * (point - pivot) + pivot;
    }
    // Euler angles in degrees, in the engine's order.
    static Vec3 RotateAroundPivot(const Vec3& point, const Vec3& pivot, const Vec3& eulerAngles) {
        return RotateAroundPivot(point, pivot, EulerToQuat(eulerAngles));
    }
    // Moves the transform's world position about the pivot; its orientation stays.
    static void RotateAroundPivot(Transform& transform, const Vec3& pivot, const Quat& rotation);
    static void RotateAroundPivot(Transform& transform, const Vec3& pivot, const Vec3& eulerAngles);

    // Whether `bounds` rests on `target` from above: higher centre, not more than 5 % wider
    // on x or z (unless ignored), and Overlaps.
    static bool ContainsOn(const Bounds& target, const Bounds& bounds, float coverage, bool ignoreExtents);
    // Whether `bounds` lies within `target` on the ground plane; coverage 1 demands full
    // containment, 0 lets it stick out by its whole size on each side.
    static bool Overlaps(const Bounds& target, const Bounds& bounds, float coverage);
    // ContainsOn without the height test, with half the tolerance and coverage not clamped.
    static bool ContainsXZ(const Bounds& target, const Bounds& bounds, float coverage);

    // Replace one component of the world or the local position.
    static void SetX(Transform& transform, float value);
    static void SetY(Transform& transform, float value);
    static void SetZ(Transform& transform, float value);
    static void SetLocalX(Transform& transform, float value);
    static void SetLocalY(Transform& transform, float value);
    static void SetLocalZ(Transform& transform, float value);

    // The component of the object that implements I; fails when there is none.
    template <class I>
    static std::shared_ptr<I> GetComponentByInterface(const GameObject& object) {
        if (auto found = object.GetComponent<I>()) return found;
        throw InvalidOperationException("ERROR: Can`t find required script with interface: " + ShortTypeName<I>());
    }

    // Copies the collider's shape and settings from `source` onto `target`; returns target.
    static BoxCollider* GetCopyOf(BoxCollider& target, const BoxCollider& source);
};

}  // namespace cv
