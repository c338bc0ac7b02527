#pragma once
// A scroll bar that a larger touch area can drive: when it starts, a `TouchListener` widget
// on another object with a collider (a hit-target widget or a 3D collider) passes its presses
// and drags on to the bar, so pressing and dragging there moves the bar as pressing and
// dragging the bar would. The relay ends with the bar.
#include <memory>

#include "engine/overlay/ScrollBar.h"

namespace cv {

class UIBetterScrollBar final : public ScrollBar {
public:
    UIBetterScrollBar() = default;

    // Set in the template.
    std::weak_ptr<Widget> TouchListener;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::weak_ptr<Component> _relay;
};

}  // namespace cv
