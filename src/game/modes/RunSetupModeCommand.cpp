/*
 * Runs the setup editor's table by turning model and player signals into calls on the scene.
 * Execute subscribes first and starts the model afterwards, and from then on the handlers do the
 * work. A rebuild goes through RestartScene, which hands the resource load to the base class and
 * finishes in a callback once the resources are there.
 */
#include "game/modes/RunSetupModeCommand.h"

#include "app/actions/LoadElementResourcesAction.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"
#include "core/DomainModelExtensions.h"
#include "core/resources/TaskQueue.h"
#include "engine/runtime/Runtime.h"
#include "model/Model.h"
#include "platform/compose/Injector.h"
#include "scene/IGameElements.h"
#include "scene/IGameScene.h"
#include "scene/SceneSignals.h"

namespace cv {

RunSetupModeCommand::RunSetupModeCommand(Injector& injector)
    : SceneRunCommand(injector),
      OnModelInitialized(SignalOf<ModelInitializedSignal>(injector)),
      OnModelEmpty(SignalOf<ModelEmptySignal>(injector)),
      CloseBackgroundSignal(SignalOf<CloseStartupBackgroundSignal>(injector)),
      ShowLoadingDialogSignal(SignalOf<cv::ShowLoadingDialogSignal>(injector)),
      LoadingCompleteSignal(SignalOf<LoadingDialogCloseSignal>(injector)) {}

void RunSetupModeCommand::Execute() {
    RetainForLife();
    Log::Debug("Setup mode running!");
    _firstJoined = false;
    UpdateSkybox->Dispatch();
    Listen(OnPlayerJoined, &RunSetupModeCommand::HandleOnPlayerJoined);
    Listen(OnPlayerLeft, &RunSetupModeCommand::HandleOnPlayerLeft);
    // These two are also added before Start, so a model that reports itself initialized or empty
    // during the start already finds its handler.
    Listen(OnModelInitialized, &RunSetupModeCommand::RestartScene);
    Listen(OnModelEmpty, &RunSetupModeCommand::ClearScene);
    DomainModel->Start();
    CloseBackgroundSignal->Dispatch();
}

void RunSetupModeCommand::HandleOnPlayerJoined(const std::shared_ptr<Player>& player) {
    StartOnFirstJoin(player, GameScene->Util());
}

void RunSetupModeCommand::HandleOnPlayerLeft(const std::shared_ptr<Player>& player) { DestroyCursor(player); }

void RunSetupModeCommand::ClearScene() { GameScene->Clear(); }

void RunSetupModeCommand::RestartScene() {
    Log::Debug("Restart scene {0}", Runtime::Instance().Time());
    // The old elements go before the load begins, so none of them stays on the table while the new
    // resources are fetched.
    if (auto elements = GameScene->Elements(); elements && elements->Count() > 0) elements->Clear();
    ShowLoadingDialogSignal->Dispatch();
    auto action = std::make_shared<LoadElementResourcesAction>(
        ResourceManager, DomainModelExtensions::GetSupportedElements(DomainModel), std::make_shared<TaskQueue>());
    // The command keeps the action and the action keeps this callback, so a strong pointer here
    // would close a cycle.
    std::weak_ptr<RunSetupModeCommand> weak = std::static_pointer_cast<RunSetupModeCommand>(shared_from_this());
    StartResourceLoad(action, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->UpdateSkybox->Dispatch();
        // The table is configured before LoadFromModel places the elements.
        self->ConfigureTable->Dispatch();
        self->LoadingCompleteSignal->Dispatch();
        self->GameScene->LoadFromModel();
    });
}

}  // namespace cv
