/*
 * Checks that a menu may open, has the factory create a builder for the request's target, and lets
 * that builder do the rest.
 */
#include "ui/menus/ShowContextMenuCommand.h"

#include "app/ContextMenuData.h"
#include "core/audio/IAudioManager.h"
#include "core/text/ILocalizer.h"
#include "game/services/MenuService.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"
#include "ui/menus/ContextMenuBase.h"
#include "ui/menus/IRadialMenus.h"

namespace cv {

ShowContextMenuCommand::ShowContextMenuCommand(Injector& injector)
    : GameScene(injector.TryGet<IGameScene>()),
      Menus(injector.TryGet<IRadialMenus>()),
      Localizer(injector.TryGet<ILocalizer>()),
      AudioManager(injector.TryGet<IAudioManager>()),
      MenuService(injector.TryGet<cv::MenuService>()) {}

void ShowContextMenuCommand::Execute(const std::shared_ptr<ContextMenuData>& request) {
    if (!request || !Menus) return;
    // Without a scene this check is skipped and the menu may still be built.
    if (GameScene && GameScene->HasMovingElements()) return;
    auto builder = Menus->Create(request->Target);
    if (!builder) return;
    // The builder lives only for this call, so item actions must not refer back to it.
    if (builder->Build(request, MenuService, Localizer) && AudioManager) AudioManager->PlaySystemSound(SystemSounds::Click);
}

}  // namespace cv
