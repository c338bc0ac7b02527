/*
 * Fills the list according to the model's mode, then shows the list context menu and hands it the
 * items and the opening point. The items hold member-function calls on the menu service, which run
 * only when an item is chosen.
 */
#include "ui/menus/GlobalMenu.h"

#include "app/ContextMenuData.h"
#include "app/IWindowsManager.h"
#include "game/services/MenuService.h"
#include "model/Model.h"
#include "ui/menus/ContextMenuView.h"

namespace cv {

bool GlobalMenu::Build(const std::shared_ptr<ContextMenuData>& requestData, const std::shared_ptr<MenuService>& service,
                       const std::shared_ptr<ILocalizer>&) {
    if (!service) return false;
    // Items can outlive this call, so their callbacks hold the service weakly: they don't keep it
    // alive, and do nothing once it is gone.
    std::weak_ptr<MenuService> weak = service;
    auto call = [weak](void (MenuService::*operation)()) {
        return [weak, operation] {
            if (auto live = weak.lock()) (live.get()->*operation)();
        };
    };
    if (Model* model = service->DomainModel()) {
        if (model->Mode() != ModelMode::Preview)
            AddSimpleElement(service->IsInterfaceVisible() ? "context_menu_hide_interface" : "context_menu_show_interface",
                             call(&MenuService::TriggerInterface));
        // Setup thus yields three items, Preview or a missing model only help, and other modes
        // two.
        if (model->Mode() == ModelMode::Setup)
            AddSimpleElement("context_menu_change_table_resolution", call(&MenuService::ShowTableResolutionDialog));
    }
    // Added unconditionally, so the view never receives an empty list, which it would refuse to
    // lay out.
    AddSimpleElement("context_menu_show_help", call(&MenuService::ShowHelp));
    IWindowsManager* windows = service->WindowsManager();
    auto view = windows ? windows->Show<ContextMenuView>(GUIElements::ContextMenu, ShowMethod::ModalNoVisualization,
                                                         RenderCamera::PixelPerfect)
                        : nullptr;
    if (view && requestData) view->Build(Elements, requestData->Position);
    return true;
}

}  // namespace cv
