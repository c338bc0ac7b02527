#pragma once
// The magnetic grids of the table, as a dropped element asks them: the point of a target's
// grid to snap to. The scene facade hands out the one manager.
#include <cstdint>
#include <optional>

#include "engine/scene/EngineMath.h"

namespace cv {

class ISceneElementInfo;
class SceneElement;

// Where a dropped element snaps to: the grid point, and the yaw and bottom face the grid asks for.
struct MagneticPointData {
    Vec3 WorldPoint{0};
    std::optional<float> Angle;
    std::optional<uint8_t> BottomFace;
};

class IMagneticManager {
public:
    virtual ~IMagneticManager() = default;
    // The grid point of `target` nearest to the world point's x and z; none when the target
    // has no active grid or its magnetic map does not take the dragged element's type.
    virtual std::optional<MagneticPointData> GetMagnetPoint(const Vec3& worldPoint, const ISceneElementInfo& target,
                                                            SceneElement& dragged) = 0;
};

}  // namespace cv
