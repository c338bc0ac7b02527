/*
 * Maps a menu kind to a newly made radial menu that the caller owns.
 */
#include "ui/menus/TableRadialMenus.h"

#include "ui/menus/RadialCatalogMenu.h"
#include "ui/menus/RadialElementMenu.h"
#include "ui/menus/RadialGlobalMenu.h"
#include "ui/menus/RadialHandMenu.h"
#include "ui/menus/RadialPlayerMenu.h"

namespace cv {

std::unique_ptr<ContextMenuBase> TableRadialMenus::Create(ContextMenus target) {
    switch (target) {
        case ContextMenus::PlayerMenu: return std::make_unique<RadialPlayerMenu>();
        case ContextMenus::ElementMenu: return std::make_unique<RadialElementMenu>();
        case ContextMenus::HandElementMenu: return std::make_unique<RadialHandMenu>();
        case ContextMenus::GlobalMenu: return std::make_unique<RadialGlobalMenu>();
        case ContextMenus::CatalogMenu: return std::make_unique<RadialCatalogMenu>();
        // A kind without a case of its own gives null, so the caller has to test the result before
        // using it; a new menu needs its case above.
        default: return nullptr;
    }
}

}  // namespace cv
