#pragma once
// The builders of every radial menu of the table screen: a seat's, an element's, the hand's,
// the table's and a catalog entry's.
#include "ui/menus/IRadialMenus.h"

namespace cv {

class TableRadialMenus final : public IRadialMenus {
public:
    std::unique_ptr<ContextMenuBase> Create(ContextMenus target) override;
};

}  // namespace cv
