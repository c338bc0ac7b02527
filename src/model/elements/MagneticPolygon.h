#pragma once
#include <vector>

#include "model/elements/MagneticPoint.h"

namespace cv {

// A polygonal snap area given by its corners in order (either orientation). Its Radius is
// the distance from the centre to the farthest corner. A polygon of fewer than three corners
// contains nothing.
class MagneticPolygon final : public MagneticPoint {
public:
    MagneticPolygon(const std::optional<Vector2>& center, const std::optional<Vector2>& magnetPoint,
                    std::vector<Vector2> points, std::optional<float> angle = std::nullopt,
                    std::optional<uint8_t> face = std::nullopt);

    const std::vector<Vector2>& Points() const { return _points; }

    ShapeType Shape() const override { return ShapeType::Polygon; }
    // Within Radius of the centre (checked first) and inside the polygon.
    bool Contains(const Vector2& point) const override;

protected:
    float GetOuterRadius() const;
    // Winding test: the signed angles subtended by the edges add up to about +-2*pi inside
    // and about 0 outside.
    bool PointInPolygon(float x, float y) const;

    // The signed angle at B from the direction of A to the direction of C, in radians.
    static float GetAngle(float ax, float ay, float bx, float by, float cx, float cy);
    static float DotProduct(float ax, float ay, float bx, float by, float cx, float cy);
    static float CrossProductLength(float ax, float ay, float bx, float by, float cx, float cy);

private:
    std::vector<Vector2> _points;
};

}  // namespace cv
