#pragma once

namespace cv {

// The table camera, as far as its users need it so far: a switch for scrolling the camera
// with the wheel and the keys (off while a modal window is open), and its angle above the
// table and its turn about the vertical axis.
class ISceneCamera {
public:
    virtual ~ISceneCamera() = default;
    virtual bool ScrollEnebled() const = 0;
    virtual void SetScrollEnebled(bool enabled) = 0;
    // Degrees above the table plane: 90 looks straight down.
    virtual float Angle() const = 0;
    // Degrees about the vertical axis, in (-180, 180].
    virtual float Rotation() const = 0;
};

}  // namespace cv
