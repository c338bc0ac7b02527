#pragma once
#include <cstdint>
#include <optional>

#include "base/EnumNames.h"
#include "service/records/Vector2.h"

namespace cv {

// One snap area of an element, in the element's own plane: whether it contains a point, how
// far a point is from its centre, and where a snapped element goes (with the angle it turns
// to and the face it shows, when given).
class MagneticPoint {
public:
    enum class ShapeType : int32_t { Circle = 0, Polygon = 1 };

    virtual ~MagneticPoint() = default;

    // Centre of the area, from which distances are measured.
    const Vector2& Center() const { return _center; }
    // The point to which a snapped element is moved.
    const Vector2& MagnetPoint() const { return _magnetPoint; }
    // Degrees about the vertical axis, added to the board's own; null keeps the element's.
    std::optional<float> Angle() const { return _angle; }
    // Null keeps the element's face.
    std::optional<uint8_t> BottomFace() const { return _bottomFace; }
    // The reach of the area.
    float Radius() const { return _radius; }

    virtual ShapeType Shape() const = 0;
    virtual float DistanceTo(const Vector2& point) const;
    virtual bool Contains(const Vector2& point) const = 0;
    virtual bool IsCircle() const { return Shape() == ShapeType::Circle; }
    virtual bool IsPolygon() const { return Shape() == ShapeType::Polygon; }

protected:
    // The centre falls back to the magnet point and the magnet point to the centre; a shape
    // needs at least one of them (see Utils::GetMagneticPoints).
    MagneticPoint(const std::optional<Vector2>& center, const std::optional<Vector2>& magnetPoint,
                  std::optional<float> angle, std::optional<uint8_t> face);

    void SetRadius(float radius) { _radius = radius; }

private:
    Vector2 _center;
    Vector2 _magnetPoint;
    std::optional<float> _angle;
    std::optional<uint8_t> _bottomFace;
    float _radius = 0;
};

}  // namespace cv

CV_ENUM_NAMES(cv::MagneticPoint::ShapeType, Circle, Polygon);
