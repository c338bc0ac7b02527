#pragma once
// The builders of the radial menus this client has: the element menu. The other targets
// (player, hand element, table, catalog entry) open no menu yet.
#include "ui/menus/IRadialMenus.h"

namespace cv {

class RadialMenus final : public IRadialMenus {
public:
    std::unique_ptr<ContextMenuBase> Create(ContextMenus target) override;
};

}  // namespace cv
