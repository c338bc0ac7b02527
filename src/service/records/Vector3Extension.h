#pragma once
#include <memory>
#include <optional>

#include "service/records/Vector2.h"
#include "service/records/Vector3.h"

namespace cv {

// Rounding of vectors to a number of decimals (clamped into 0 to 15), halves away from
// zero, judged on the double value of the scaled component.
class Vector3Extension {
public:
    static Vector3 OptimizeAccuracy(const Vector3& source, int accuracy);
    static std::optional<Vector3> OptimizeAccuracy(const std::optional<Vector3>& source, int accuracy);
    static std::shared_ptr<Vector3> OptimizeAccuracy(const std::shared_ptr<Vector3>& source, int accuracy);
    // One component.
    static float RoundComponent(float value, int accuracy);
};

class Vector2Extension {
public:
    static Vector2 OptimizeAccuracy(const Vector2& source, int accuracy);
    static std::shared_ptr<Vector2> OptimizeAccuracy(const std::shared_ptr<Vector2>& source, int accuracy);
    static float OptimizeAccuracy(float source, int accuracy) { return Vector3Extension::RoundComponent(source, accuracy); }
};

}  // namespace cv
