#pragma once
// The preview screen: the window whose template carries the preview mode's panels (the misc
// panel). It has no mediator.
#include <memory>

#include "engine/runtime/ViewBehaviour.h"
#include "ui/dialogs/MiscGamePanelView.h"

namespace cv {

class PreviewScreenView : public ViewBehaviour {
public:
    std::weak_ptr<MiscGamePanelView> Misc;
};

}  // namespace cv
