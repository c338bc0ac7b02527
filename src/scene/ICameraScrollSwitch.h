#pragma once
// The camera controller's wheel zoom, as the overlay switches it: a screen that scrolls
// with the wheel itself turns the table's zoom off while it is shown. The table scene's
// camera controller implements it; without one, nothing is switched.
namespace cv {

class ICameraScrollSwitch {
public:
    virtual ~ICameraScrollSwitch() = default;
    virtual void EnableScroll() = 0;
    virtual void DisableScroll() = 0;
};

}  // namespace cv
