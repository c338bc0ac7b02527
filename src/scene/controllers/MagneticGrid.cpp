#include "scene/controllers/MagneticGrid.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/scene/Transform.h"
#include "model/elements/Element.h"
#include "model/elements/MagneticPoint.h"
#include "model/states/ElementStateInfo.h"
#include "scene/elements/ISceneElementInfo.h"

namespace cv {
namespace {
// With this many points or fewer the rectangle is not worth a test: each point's own area decides.
constexpr size_t RectangleFrom = 3;

const Element::MagneticPointList* PointsOf(const ISceneElementInfo* element) {
    auto domain = element ? element->DomainElement() : nullptr;
    return domain ? &domain->MagneticPoints() : nullptr;
}
}  // namespace

MagneticGrid::MagneticGrid(ISceneElementInfo& element)
    : _element(&element), _object(dynamic_cast<Component*>(&element) ? Handle<Component>(dynamic_cast<Component&>(element)) : Handle<Component>()),
      _id(element.ElementId()) {
    Log::Debug("Creating Magnetic Grid for element: " + std::to_string(_id));
    const auto* points = PointsOf(_element);
    if (!points || !*points || (*points)->size() < RectangleFrom) return;
    for (const auto& point : **points) {
        if (!point) continue;
        _minX = std::min(_minX, point->Center().X - point->Radius());
        _maxX = std::max(_maxX, point->Center().X + point->Radius());
        _minY = std::min(_minY, point->Center().Y - point->Radius());
        _maxY = std::max(_maxY, point->Center().Y + point->Radius());
    }
}

ISceneElementInfo* MagneticGrid::Element() const { return _object ? _element : nullptr; }

bool MagneticGrid::IsActive() const {
    ISceneElementInfo* element = Element();
    if (!element || !element->IsActive()) return false;
    auto domain = element->DomainElement();
    auto state = domain ? domain->State() : nullptr;
    return !state || state->BottomFace() == 0;
}

bool MagneticGrid::IsPointInside(const Vec2& localPoint) const {
    return localPoint.x >= _minX && localPoint.x <= _maxX && localPoint.y >= _minY && localPoint.y <= _maxY;
}

Vec3 MagneticGrid::ToLocalSpace(const Vec3& point) const {
    ISceneElementInfo* element = Element();
    return element ? element->CachedTransform().InverseTransformPoint(point) : point;
}

Vec3 MagneticGrid::ToWorldSpace(const Vec3& point) const {
    ISceneElementInfo* element = Element();
    return element ? element->CachedTransform().TransformPoint(point) : point;
}

std::optional<MagneticPointData> MagneticGrid::GetPoint(const Vec3& point) const {
    ISceneElementInfo* element = Element();
    const auto* points = PointsOf(element);
    if (!points || !*points) return std::nullopt;
    const Vec3 local = ToLocalSpace(point);
    const Vector2 mapPoint(local.x, local.z);
    if ((*points)->size() >= RectangleFrom && !IsPointInside(Vec2(local.x, local.z))) return std::nullopt;

    const MagneticPoint* nearest = nullptr;
    float nearestDistance = 0;
    for (const auto& candidate : **points) {
        if (!candidate || !candidate->Contains(mapPoint)) continue;
        const float distance = candidate->DistanceTo(mapPoint);
        if (!nearest || distance < nearestDistance) {
            nearest = candidate.get();
            nearestDistance = distance;
        }
    }
    if (!nearest) return std::nullopt;

    Transform& transform = element->CachedTransform();
    MagneticPointData answer;
    answer.WorldPoint =
        transform.TransformPoint(Vec3(nearest->MagnetPoint().X, transform.LocalPosition().y, nearest->MagnetPoint().Y));
    if (nearest->Angle()) answer.Angle = transform.EulerAngles().y + *nearest->Angle();
    answer.BottomFace = nearest->BottomFace();
    return answer;
}

}  // namespace cv
