#pragma once
// Makes the builder of one kind of radial menu (the player's, an element's, a hand element's,
// the table's or a catalog entry's). The radial menu and its builders are provided by the
// radial-menu layer; until it is bound no context menu opens.
#include <memory>

#include "app/ContextMenuData.h"

namespace cv {

class ContextMenuBase;

class IRadialMenus {
public:
    virtual ~IRadialMenus() = default;
    // A new builder for the target; none for a target without a menu.
    virtual std::unique_ptr<ContextMenuBase> Create(ContextMenus target) = 0;
};

}  // namespace cv
