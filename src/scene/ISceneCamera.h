#pragma once
#include "engine/scene/EngineMath.h"

namespace cv {

// The table camera, as far as its users need it so far: a switch for scrolling the camera
// with the wheel and the keys (off while a modal window is open), a counted lock (while it is
// above 0 the camera follows no input; Unlock never takes it below 0), its angle above the
// table, with the rest of its view: ground position, zoom and turn about the vertical axis.
class ISceneCamera {
public:
    virtual ~ISceneCamera() = default;
    virtual bool ScrollEnebled() const = 0;
    virtual void SetScrollEnebled(bool enabled) = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // Degrees above the table plane: 90 looks straight down.
    virtual float Angle() const = 0;
    virtual const Vec3& Position() const = 0;
    virtual float Zoom() const = 0;
    // Degrees about the vertical axis, in (-180, 180].
    virtual float Rotation() const = 0;
};

}  // namespace cv
