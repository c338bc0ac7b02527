#pragma once
// Where a tutorial step's window points: the control of the in-game interface that the step
// is about (the players panel's first empty slot, the full-screen or help button, the main
// menu's link, the chat input), looked up each time the step is shown. The interface
// implements it; without it, or for a step without a control, the overlay places the window.
#include <memory>

#include "app/TutorialType.h"

namespace cv {

class Widget;

class ITutorialAnchors {
public:
    virtual ~ITutorialAnchors() = default;
    virtual std::weak_ptr<Widget> AnchorOf(TutorialType type) = 0;
};

}  // namespace cv
