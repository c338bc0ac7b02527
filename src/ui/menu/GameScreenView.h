#pragma once
// The game screen of a client that is not the mobile client: the window whose template
// carries the game mode's panels (the misc panel).
#include <memory>

#include "engine/runtime/ViewBehaviour.h"
#include "ui/dialogs/MiscGamePanelView.h"

namespace cv {

class GameScreenView : public ViewBehaviour {
public:
    std::weak_ptr<MiscGamePanelView> Misc;
};

}  // namespace cv
