/*
 * Supplies a tick value that fits a signed integer, and turns a manifest's front magnetic map into
 * snap point objects, checking each shape for a place before building it.
 */
#include "model/Utils.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "model/elements/MagneticCircle.h"
#include "model/elements/MagneticPolygon.h"
#include "service/records/ManifestInfo.h"

namespace cv {

// The mask drops the top bit before the cast, so a tick count of 2147483653 gives 5 rather than a
// negative number.
int32_t Utils::CurrentMilliseconds() { return static_cast<int32_t>(Clock::Instance()->TickCount() & 0x7FFFFFFFu); }

namespace {

// Copies the coordinates out, so the result does not share the record's point; null becomes an
// empty optional.
std::optional<Vector2> PointOf(const std::shared_ptr<Vector2>& point) {
    if (!point) return std::nullopt;
    return *point;
}

// A shape without any point has nowhere to snap to.
bool HasPlace(const service::MagneticShape& shape, int64_t elementId) {
    if (shape.Center || shape.MagneticPoint) return true;
    Log::Warn(Format("Magnetic shape of element '{0}' has neither a center nor a magnetic point; skipped", elementId));
    return false;
}

}  // namespace

std::optional<std::vector<std::shared_ptr<MagneticPoint>>> Utils::GetMagneticPoints(const ManifestInfo* manifest) {
    // A map that is present but empty, or whose shapes are all skipped, gives an empty list rather
    // than null.
    if (!manifest || !manifest->FrontMagneticMap) return std::nullopt;
    const auto& map = *manifest->FrontMagneticMap;
    std::vector<std::shared_ptr<MagneticPoint>> points;
    points.reserve(map.Circles.size() + map.Rectangles.size());
    for (const auto& circle : map.Circles) {
        if (!HasPlace(circle, manifest->ElementId)) continue;
        points.push_back(std::make_shared<MagneticCircle>(PointOf(circle.Center), PointOf(circle.MagneticPoint),
                                                          circle.Radius, circle.Angle, circle.BottomFace));
    }
    for (const auto& rectangle : map.Rectangles) {
        if (!HasPlace(rectangle, manifest->ElementId)) continue;
        points.push_back(std::make_shared<MagneticPolygon>(PointOf(rectangle.Center), PointOf(rectangle.MagneticPoint),
                                                           rectangle.Corners, rectangle.Angle, rectangle.BottomFace));
    }
    return points;
}

}  // namespace cv
