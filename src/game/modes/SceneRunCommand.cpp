/*
 * Implements the steps that the run commands have in common: the first join, the network cursors
 * and the resource load of a scene rebuild. A load passes through StartResourceLoad, which starts
 * the action and a one-frame routine, and that routine ends in DispatchLoadingQueues. The two meet
 * in _preloadQueue, which the first writes and the second reads a frame later. Callbacks hold the
 * command weakly and do nothing once it is gone.
 */
#include "game/modes/SceneRunCommand.h"

#include <vector>

#include "app/LoadingDialogStartProgressSignal.h"
#include "app/actions/LoadElementResourcesAction.h"
#include "app/scene/IPlayerCursors.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "core/IRoutineRunner.h"
#include "core/color/Color.h"
#include "core/input/ILocalCursor.h"
#include "core/resources/IResourceManager.h"
#include "core/resources/TaskQueue.h"
#include "game/BuildSceneElementsAction.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"
#include "scene/ISceneUtil.h"
#include "scene/SceneSignals.h"

namespace cv {

namespace {

// One frame after the start of a load: the loading dialog follows its queue and the build's.
Routine LoadingProgress(std::weak_ptr<Command> command, std::function<void()> dispatch) {
    // The wait lets the rest of the current frame finish before the dialog is given its queues.
    co_yield Wait::NextFrame();
    if (command.lock()) dispatch();
}

}  // namespace

// Services fetched with TryGet may be null, which is why the cursor is tested before use. The
// model is kept as a plain pointer, so this command does not keep it alive.
SceneRunCommand::SceneRunCommand(Injector& injector)
    : _injector(injector),
      OnPlayerJoined(SignalOf<PlayerJoinedSignal>(injector)),
      OnPlayerLeft(SignalOf<PlayerLeftSignal>(injector)),
      GameScene(injector.Get<IGameScene>()),
      Cursor(injector.TryGet<ILocalCursor>()),
      DomainModel(injector.Get<Model>().get()),
      ResourceManager(injector.TryGet<IResourceManager>()),
      RoutineRunner(injector.Get<IRoutineRunner>()),
      UpdateSkybox(SignalOf<UpdateSkyboxSignal>(injector)),
      ConfigureTable(SignalOf<ConfigureTableSignal>(injector)),
      StartLoadingSignal(SignalOf<LoadingDialogStartProgressSignal>(injector)) {}

// The null test matters: while there is no current player, a null player would otherwise compare
// equal to it.
bool SceneRunCommand::IsCurrentPlayer(const std::shared_ptr<Player>& player) const {
    return player && player == DomainModel->CurrentPlayer();
}

void SceneRunCommand::ShowLocalCursor(ISceneUtil* util) {
    const auto& current = DomainModel->CurrentPlayer();
    if (!current || !Cursor || !util) return;
    const Vec4 c = util->GetColorById(static_cast<int32_t>(current->Color()));
    Cursor->ShowCustomLocalCursor(Color{c.r, c.g, c.b, c.a});
}

void SceneRunCommand::StartOnFirstJoin(const std::shared_ptr<Player>& player, ISceneUtil* util) {
    if (!_firstJoined && IsCurrentPlayer(player)) {
        // Set before Start, so a join that arrives while the scene is starting cannot start it a
        // second time.
        _firstJoined = true;
        ShowLocalCursor(util);
        GameScene->Start();
    }
    if (auto cursors = GameScene->Cursors()) cursors->CreateForPlayer(player, nullptr);
}

void SceneRunCommand::DestroyCursor(const std::shared_ptr<Player>& player) {
    if (auto cursors = GameScene->Cursors()) cursors->DestroyForPlayer(player);
}

void SceneRunCommand::StartResourceLoad(std::shared_ptr<LoadElementResourcesAction> action,
                                        std::function<void()> complete) {
    // Replacing the pointer drops this command's hold on the previous action.
    _load = std::move(action);
    std::weak_ptr<Command> weak = weak_from_this();
    // The listener has to be added before Execute, or a load that completes at once would finish
    // unheard.
    _load->OnComplete()->AddListener([weak, complete] {
        if (weak.lock()) complete();
    });
    GameScene->SetLoadingStatus(LoadingStatus::ResourceLoading);
    // The action may complete inside Execute; it is kept until the next load replaces it.
    _preloadQueue = _load->Execute();
    RoutineRunner->StartCoroutine(LoadingProgress(weak, [weak] {
        if (auto self = std::static_pointer_cast<SceneRunCommand>(weak.lock())) self->DispatchLoadingQueues();
    }));
}

void SceneRunCommand::DispatchLoadingQueues() {
    // Read when the frame has passed, not captured at the start: if a second load began meanwhile,
    // its queue is the one shown.
    if (!_preloadQueue) return;
    std::vector<std::shared_ptr<TaskQueue>> queues{_preloadQueue, BuildSceneElementsAction(GameScene).Execute()};
    StartLoadingSignal->Dispatch(queues);
}

}  // namespace cv
