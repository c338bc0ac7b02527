#pragma once
// The mediator of the desktop steps popup.
#include "ui/menus/StepsMenuView.h"
#include "ui/menus/ListPopupMediator.h"

namespace cv {

class StepsMenuMediator final : public ListPopupMediator<StepsMenuView> {
public:
    using ListPopupMediator::ListPopupMediator;
};

}  // namespace cv
