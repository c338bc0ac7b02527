#pragma once
// The setup screen: the window whose template carries the setup editor's panels, the element
// catalog and the misc panel; the setup screen command hides and shows them through it.
// Either may be missing (the template leaves out a panel that is not built): none then.
#include <memory>

#include "engine/runtime/ViewBehaviour.h"
#include "ui/dialogs/MiscGamePanelView.h"
#include "ui/framework/BasePanelView.h"

namespace cv {

class SetupScreenView : public ViewBehaviour {
public:
    // The element catalog's panel.
    std::weak_ptr<BasePanelView> Catalog;
    std::weak_ptr<MiscGamePanelView> Misc;
};

}  // namespace cv
