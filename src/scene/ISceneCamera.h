#pragma once

namespace cv {

// The table camera, as far as the overlay needs it: a switch for scrolling the camera with
// the wheel and the keys, off while a modal window is open.
class ISceneCamera {
public:
    virtual ~ISceneCamera() = default;
    virtual bool ScrollEnebled() const = 0;
    virtual void SetScrollEnebled(bool enabled) = 0;
};

}  // namespace cv
