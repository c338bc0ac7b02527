/*
 * Makes a new builder for the element menu and returns null for every other target.
 */
#include "ui/menus/RadialMenus.h"

#include "ui/menus/RadialElementMenu.h"

namespace cv {

std::unique_ptr<ContextMenuBase> RadialMenus::Create(ContextMenus target) {
    if (target == ContextMenus::ElementMenu) return std::make_unique<RadialElementMenu>();
    return nullptr;
}

}  // namespace cv
