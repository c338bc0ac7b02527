#pragma once
// The phone's game screen (window MobileGameScreen): it holds the HUD's action panel.
#include <memory>

#include "engine/runtime/ViewBehaviour.h"
#include "ui/hud/ActionPanelView.h"

namespace cv {

class MobileGameScreenView : public ViewBehaviour {
public:
    std::weak_ptr<ActionPanelView> ActionPanel;
};

}  // namespace cv
