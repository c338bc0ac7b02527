/*
 * Shows the radial window, fills it with the items and then locks the camera, in that order, so
 * that no lock is taken when there is no view to record it.
 */
#include "ui/menus/RadialMenuOpening.h"

#include "app/ContextMenuData.h"
#include "app/IWindowsManager.h"
#include "game/services/MenuService.h"
#include "scene/IGameScene.h"
#include "scene/ISceneCamera.h"

namespace cv {

bool RadialMenuOpening::Open(const std::vector<std::shared_ptr<IMenuElement>>& items, const ContextMenuData& request,
                             MenuService& service, RadialMenuView::FillMode mode) {
    if (items.empty()) return false;
    IWindowsManager* windows = service.WindowsManager();
    auto view = windows ? windows->Show<RadialMenuView>(GUIElements::RadialMenu, ShowMethod::ModalNoVisualization,
                                                       RenderCamera::PixelPerfect, true)
                        : nullptr;
    if (!view) return true;
    view->Build(items, request.Position, mode);
    if (IGameScene* scene = service.GameScene())
        if (ISceneCamera* camera = scene->Camera()) {
            camera->Lock();
            // Set only after Lock was really called, so the flag tells whether this view has a
            // lock to give back. Without a scene or camera it is left alone.
            view->CameraLocked = true;
        }
    return true;
}

}  // namespace cv
