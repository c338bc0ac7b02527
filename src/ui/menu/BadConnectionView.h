#pragma once
// The bad-connection indicator, shown while the real-time connection is lost: a panel with no
// behaviour of its own beyond the panels' (visibility, layout, help).
#include "ui/framework/BasePanelView.h"

namespace cv {

class BadConnectionView : public BasePanelView {};

}  // namespace cv
