/*
 * Implements the snap area base together with its circle and polygon. Each shape's constructor
 * first lets the base settle the centre and then stores a radius measured from it. Contains
 * compares the distance with that radius, which settles the matter for a circle and is only a
 * first filter for a polygon.
 */
#include "model/elements/MagneticPoint.h"

#include <cmath>
#include <utility>

#include "model/elements/MagneticCircle.h"
#include "model/elements/MagneticPolygon.h"

namespace cv {

// _center is initialised before _magnetPoint, so the latter can fall back to it. With only a
// magnet point of (2, 3) both become (2, 3); with neither, both are a default Vector2.
MagneticPoint::MagneticPoint(const std::optional<Vector2>& center, const std::optional<Vector2>& magnetPoint,
                             std::optional<float> angle, std::optional<uint8_t> face)
    : _center(center ? *center : magnetPoint.value_or(Vector2{})),
      _magnetPoint(magnetPoint ? *magnetPoint : _center),
      _angle(angle),
      _bottomFace(face) {}

float MagneticPoint::DistanceTo(const Vector2& point) const { return Vector2::Distance(point, _center); }

MagneticCircle::MagneticCircle(const std::optional<Vector2>& center, const std::optional<Vector2>& magnetPoint,
                               float radius, std::optional<float> angle, std::optional<uint8_t> face)
    : MagneticPoint(center, magnetPoint, angle, face) {
    // A given radius of 10 is stored as 11, so a point 10.5 away still snaps.
    SetRadius(Offset * radius);
}

bool MagneticCircle::Contains(const Vector2& point) const { return DistanceTo(point) <= Radius(); }

MagneticPolygon::MagneticPolygon(const std::optional<Vector2>& center, const std::optional<Vector2>& magnetPoint,
                                 std::vector<Vector2> points, std::optional<float> angle, std::optional<uint8_t> face)
    : MagneticPoint(center, magnetPoint, angle, face), _points(std::move(points)) {
    SetRadius(GetOuterRadius());
}

bool MagneticPolygon::Contains(const Vector2& point) const {
    // No point inside the polygon lies farther from the centre than the farthest corner, so this
    // cheap test drops no valid point.
    if (DistanceTo(point) > Radius()) return false;
    return PointInPolygon(point.X, point.Y);
}

float MagneticPolygon::GetOuterRadius() const {
    float radius = 0;
    for (const auto& corner : _points) {
        float distance = Vector2::Distance(corner, Center());
        if (distance > radius) radius = distance;
    }
    return radius;
}

bool MagneticPolygon::PointInPolygon(float x, float y) const {
    size_t n = _points.size();
    // Also keeps n - 1 below from wrapping around when there are no corners.
    if (n < 3) return false;
    // Starts with the edge that closes the polygon, from the last corner to the first, which the
    // loop leaves out. For a square around the point each of the four edges adds a quarter turn,
    // about 6.28 in total.
    float total = GetAngle(_points[n - 1].X, _points[n - 1].Y, x, y, _points[0].X, _points[0].Y);
    for (size_t i = 0; i + 1 < n; ++i)
        total += GetAngle(_points[i].X, _points[i].Y, x, y, _points[i + 1].X, _points[i + 1].Y);
    return std::fabs(total) > 0.000001f;
}

float MagneticPolygon::GetAngle(float ax, float ay, float bx, float by, float cx, float cy) {
    float dot = DotProduct(ax, ay, bx, by, cx, cy);
    float cross = CrossProductLength(ax, ay, bx, by, cx, cy);
    // Both arguments carry the same product of lengths, so nothing needs normalising. A (1, 0), B
    // (0, 0), C (0, 1) give dot 0 and cross 1, hence pi/2.
    return static_cast<float>(std::atan2(static_cast<double>(cross), static_cast<double>(dot)));
}

float MagneticPolygon::DotProduct(float ax, float ay, float bx, float by, float cx, float cy) {
    float abx = ax - bx, aby = ay - by, cbx = cx - bx, cby = cy - by;
    return abx * cbx + aby * cby;
}

float MagneticPolygon::CrossProductLength(float ax, float ay, float bx, float by, float cx, float cy) {
    float abx = ax - bx, aby = ay - by, cbx = cx - bx, cby = cy - by;
    return abx * cby - aby * cbx;
}

}  // namespace cv
