#pragma once
// The mediator of the end-turn popup.
#include "ui/menus/EndTurnMenuView.h"
#include "ui/menus/ListPopupMediator.h"

namespace cv {

class EndTurnMenuMediator final : public ListPopupMediator<EndTurnMenuView> {
public:
    using ListPopupMediator::ListPopupMediator;
};

}  // namespace cv
