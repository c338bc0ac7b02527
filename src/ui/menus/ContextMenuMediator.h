#pragma once
// The mediator of the list context menu.
#include "ui/menus/ContextMenuView.h"
#include "ui/menus/ListPopupMediator.h"

namespace cv {

class ContextMenuMediator final : public ListPopupMediator<ContextMenuView> {
public:
    using ListPopupMediator::ListPopupMediator;
};

}  // namespace cv
