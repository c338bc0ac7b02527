#pragma once
// The last steps every radial menu builder of the hand, the table, a seat and a catalog entry
// shares: no items, no menu; otherwise the radial window opens at the request's point in the
// fill mode, and the table camera is locked while it is open (its mediator gives the lock
// back). True also when no view came.
#include <memory>
#include <vector>

#include "ui/menus/radial/RadialMenuView.h"

namespace cv {

class MenuService;
struct ContextMenuData;

class RadialMenuOpening {
public:
    static bool Open(const std::vector<std::shared_ptr<IMenuElement>>& items, const ContextMenuData& request,
                     MenuService& service, RadialMenuView::FillMode mode);
};

}  // namespace cv
