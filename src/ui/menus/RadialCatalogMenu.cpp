/*
 * Offers one action on a catalog entry and opens it as a radial menu, once the request has yielded
 * an id.
 */
#include "ui/menus/RadialCatalogMenu.h"

#include "app/ContextMenuData.h"
#include "game/services/MenuService.h"
#include "ui/menus/RadialMenuOpening.h"

namespace cv {

bool RadialCatalogMenu::Build(const std::shared_ptr<ContextMenuData>& requestData, const std::shared_ptr<MenuService>& service,
                              const std::shared_ptr<ILocalizer>&) {
    // The stored type must be exactly int64_t; another integer type gives null here and Build
    // returns false.
    const auto* id = requestData ? std::any_cast<int64_t>(&requestData->Context) : nullptr;
    if (!id || !service) return false;
    std::weak_ptr<MenuService> weak = service;
    AddGraphicalElement("context_menu_update_catalog_element", 38, [weak, id = *id] {
        if (auto live = weak.lock()) live->UpdateCatalogElements(id);
    });
    RadialMenuOpening::Open(Elements, *requestData, *service, RadialMenuView::FillMode::Bottom180);
    return true;
}

}  // namespace cv
