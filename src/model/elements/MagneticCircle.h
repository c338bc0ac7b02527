#pragma once
#include "model/elements/MagneticPoint.h"

namespace cv {

// A circular snap area; it reaches Offset times as far as the radius it is given.
class MagneticCircle final : public MagneticPoint {
public:
    static constexpr float Offset = 1.1f;

    MagneticCircle(const std::optional<Vector2>& center, const std::optional<Vector2>& magnetPoint, float radius,
                   std::optional<float> angle = std::nullopt, std::optional<uint8_t> face = std::nullopt);

    ShapeType Shape() const override { return ShapeType::Circle; }
    bool Contains(const Vector2& point) const override;
};

}  // namespace cv
