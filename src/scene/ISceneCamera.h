#pragma once

namespace cv {

// The table camera, as far as the overlay needs it: a switch for scrolling the camera with
// the wheel and the keys, off while a modal window is open, and a counted lock: while it is
// above 0 the camera follows no input (Unlock never takes it below 0).
class ISceneCamera {
public:
    virtual ~ISceneCamera() = default;
    virtual bool ScrollEnebled() const = 0;
    virtual void SetScrollEnebled(bool enabled) = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

}  // namespace cv
