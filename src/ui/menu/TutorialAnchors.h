#pragma once
// The controls the tutorial's steps point at, looked up in the scene each time a step shows:
// the players panel's first free slot (taking a seat) and another player's slot (removing a
// player), the misc panel's full-screen and help buttons, the main menu's link button and the
// chat's input. A missing panel gives no anchor, and the help overlay places the window.
#include "app/tutorial/ITutorialAnchors.h"

namespace cv {

class TutorialAnchors final : public ITutorialAnchors {
public:
    std::weak_ptr<Widget> AnchorOf(TutorialType type) override;
};

}  // namespace cv
