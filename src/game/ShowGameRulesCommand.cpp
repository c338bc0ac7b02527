/*
 * Passes the request on to the mobile app manager, checking at each run that the scene has a
 * model; if the scene, its model or the manager is missing, Execute quietly does nothing.
 */
#include "game/ShowGameRulesCommand.h"

#include "app/IMobileAppManager.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"

namespace cv {

ShowGameRulesCommand::ShowGameRulesCommand(Injector& injector)
    : GameScene(injector.TryGet<IGameScene>()), MobileAppManager(injector.TryGet<IMobileAppManager>()) {}

void ShowGameRulesCommand::Execute() {
    if (!GameScene || !GameScene->DomainModel() || !MobileAppManager) return;
    MobileAppManager->ShowRules();
}

}  // namespace cv
