#pragma once
// The mediator of the phone's steps popup.
#include "ui/menus/MobileStepsMenuView.h"
#include "ui/menus/ListPopupMediator.h"

namespace cv {

class MobileStepsMenuMediator final : public ListPopupMediator<MobileStepsMenuView> {
public:
    using ListPopupMediator::ListPopupMediator;
};

}  // namespace cv
