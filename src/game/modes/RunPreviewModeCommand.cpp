/*
 * Hooks the preview up to its signals and then starts the model, leaving the join and leave work
 * to the helpers of the base class.
 */
#include "game/modes/RunPreviewModeCommand.h"

#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "base/Log.h"
#include "model/Model.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"
#include "scene/ISceneUtil.h"
#include "scene/SceneSignals.h"

namespace cv {

void RunPreviewModeCommand::Execute() {
    RetainForLife();
    Log::Debug("Preview mode running!");
    // May be null; the first join then skips the local cursor but still starts the scene.
    _sceneUtil = _injector.TryGet<ISceneUtil>();
    _firstJoined = false;
    UpdateSkybox->Dispatch();
    ConfigureTable->Dispatch();
    // Listening comes before the model starts, so a join dispatched from inside Start is not
    // missed.
    Listen(OnPlayerJoined, &RunPreviewModeCommand::HandleOnPlayerJoined);
    Listen(OnPlayerLeft, &RunPreviewModeCommand::HandleOnPlayerLeft);
    DomainModel->Start();
}

void RunPreviewModeCommand::HandleOnPlayerJoined(const std::shared_ptr<Player>& player) {
    StartOnFirstJoin(player, _sceneUtil.get());
}

void RunPreviewModeCommand::HandleOnPlayerLeft(const std::shared_ptr<Player>& player) { DestroyCursor(player); }

}  // namespace cv
