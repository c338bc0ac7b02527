#pragma once
// The mediator of the text-status popup.
#include "ui/menus/StatusMenuView.h"
#include "ui/menus/ListPopupMediator.h"

namespace cv {

class StatusMenuMediator final : public ListPopupMediator<StatusMenuView> {
public:
    using ListPopupMediator::ListPopupMediator;
};

}  // namespace cv
