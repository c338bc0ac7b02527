#pragma once
// The phone's game screen (window MobileGameScreen): it holds the HUD's panels and the two
// switches of the table's input: rotation (a drag turns the view instead of moving it) and
// selection (a tap no longer selects elements).
#include <memory>

#include "engine/overlay/Toggle.h"
#include "engine/runtime/ViewBehaviour.h"
#include "ui/hud/ActionPanelView.h"

namespace cv {

class MobileGameScreenView : public ViewBehaviour {
public:
    std::weak_ptr<ActionPanelView> ActionPanel;
    std::weak_ptr<Toggle> RotationToggle;
    std::weak_ptr<Toggle> SelectionToggle;
};

}  // namespace cv
