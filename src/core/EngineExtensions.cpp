/*
 * Moves transforms around a pivot or along one axis and compares bounding boxes on the XZ plane.
 * The three box tests share WithinMargins and differ in how far a box may stick out and in whether
 * its height and size matter.
 */
#include "core/EngineExtensions.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"

namespace cv {

// Only the position turns around the pivot; the transform's own rotation stays as it was.
void EngineExtensions::RotateAroundPivot(Transform& transform, const Vec3& pivot, const Quat& rotation) {
    transform.SetPosition(RotateAroundPivot(transform.Position(), pivot, rotation));
}

void EngineExtensions::RotateAroundPivot(Transform& transform, const Vec3& pivot, const Vec3& eulerAngles) {
    RotateAroundPivot(transform, pivot, EulerToQuat(eulerAngles));
}

namespace {
// The box may pass the target's edges by mx and mz on either side, and reaching exactly that limit
// still counts as within. Height is not considered.
bool WithinMargins(const Bounds& target, const Bounds& bounds, float mx, float mz) {
    Vec3 tMin = target.Min(), tMax = target.Max(), bMin = bounds.Min(), bMax = bounds.Max();
    if (bMin.x < tMin.x - mx || bMax.x > tMax.x + mx) return false;
    if (bMin.z < tMin.z - mz || bMax.z > tMax.z + mz) return false;
    return true;
}

bool TooWide(const Bounds& target, const Bounds& bounds) {
    return bounds.Extents.x > target.Extents.x * 1.05f || bounds.Extents.z > target.Extents.z * 1.05f;
}
}  // namespace

bool EngineExtensions::ContainsOn(const Bounds& target, const Bounds& bounds, float coverage, bool ignoreExtents) {
    // The box must sit above the target, judged by the centers; equal heights are refused.
    if (bounds.Center.y <= target.Center.y) return false;
    if (!ignoreExtents && TooWide(target, bounds)) return false;
    return Overlaps(target, bounds, coverage);
}

bool EngineExtensions::Overlaps(const Bounds& target, const Bounds& bounds, float coverage) {
    // Without the clamp a coverage above 1 would make the margins negative. With 0.75 and an
    // extent of 2, the margin is 2 * 0.25 * 2 = 1.
    coverage = std::clamp(coverage, 0.0f, 1.0f);
    float mx = 2 * (1 - coverage) * bounds.Extents.x;
    float mz = 2 * (1 - coverage) * bounds.Extents.z;
    return WithinMargins(target, bounds, mx, mz);
}

// Allows half the margin of Overlaps, so 0.75 and an extent of 2 give 0.5. The coverage is used as
// given and should lie between 0 and 1.
bool EngineExtensions::ContainsXZ(const Bounds& target, const Bounds& bounds, float coverage) {
    if (TooWide(target, bounds)) return false;
    return WithinMargins(target, bounds, (1 - coverage) * bounds.Extents.x, (1 - coverage) * bounds.Extents.z);
}

namespace {
// Changes a copy of the position and writes it back whole, so the other two axes keep their
// values. Axis 0 is x, 1 is y and 2 is z.
void SetWorldAxis(Transform& t, int axis, float value) {
    Vec3 p = t.Position();
    p[axis] = value;
    t.SetPosition(p);
}
void SetLocalAxis(Transform& t, int axis, float value) {
    Vec3 p = t.LocalPosition();
    p[axis] = value;
    t.SetLocalPosition(p);
}
}  // namespace

void EngineExtensions::SetX(Transform& t, float value) { SetWorldAxis(t, 0, value); }
void EngineExtensions::SetY(Transform& t, float value) { SetWorldAxis(t, 1, value); }
void EngineExtensions::SetZ(Transform& t, float value) { SetWorldAxis(t, 2, value); }
void EngineExtensions::SetLocalX(Transform& t, float value) { SetLocalAxis(t, 0, value); }
void EngineExtensions::SetLocalY(Transform& t, float value) { SetLocalAxis(t, 1, value); }
void EngineExtensions::SetLocalZ(Transform& t, float value) { SetLocalAxis(t, 2, value); }

// Overwrites the existing target and returns its address for chaining; no collider is created and
// ownership does not change.
BoxCollider* EngineExtensions::GetCopyOf(BoxCollider& target, const BoxCollider& source) {
    target.CopyFrom(source);
    return &target;
}

}  // namespace cv
