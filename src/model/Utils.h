#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace cv {

class MagneticPoint;
struct ManifestInfo;

class Utils {
public:
    // The system's millisecond tick count with the sign bit cleared: never negative, and it
    // wraps from 2147483647 to 0. Compare two of them with ElapsedMilliseconds.
    static int32_t CurrentMilliseconds();
    // Milliseconds from `earlier` to `later` of CurrentMilliseconds, across the wrap.
    static int32_t ElapsedMilliseconds(int32_t earlier, int32_t later) {
        return static_cast<int32_t>((static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier)) & 0x7FFFFFFFu);
    }

    // The snap areas of a description's front magnetic map: one circle per circle, in
    // order, then one polygon per rectangle, in order. Null without a description or map;
    // a shape with neither a centre nor a magnetic point is skipped with a warning.
    static std::optional<std::vector<std::shared_ptr<MagneticPoint>>> GetMagneticPoints(const ManifestInfo* manifest);
    static std::optional<std::vector<std::shared_ptr<MagneticPoint>>> GetMagneticPoints(
        const std::shared_ptr<ManifestInfo>& manifest) {
        return GetMagneticPoints(manifest.get());
    }
};

}  // namespace cv
