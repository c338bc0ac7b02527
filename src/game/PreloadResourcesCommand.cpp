/*
 * Runs the resource preload as a held command. Execute retains the command, starts the receiver
 * and the load, and then hands the loading dialog its queues; the completion listener releases the
 * command so the sequence can go on. Completion may come inside Execute or later, and the order of
 * the steps allows for both.
 */
#include "game/PreloadResourcesCommand.h"

#include "app/AppElement.h"
#include "app/LoadingDialogStartProgressSignal.h"
#include "app/actions/LoadBundledElementResourcesAction.h"
#include "app/host/StartApplicationReceiverCommand.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"
#include "core/DomainModelExtensions.h"
#include "core/resources/IResourceManager.h"
#include "core/resources/TaskQueue.h"
#include "game/BuildSceneElementsAction.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"

namespace cv {

// The scene is the one optional dependency: without it the preload still runs, but no loading
// status is set and no build queue is added.
PreloadResourcesCommand::PreloadResourcesCommand(Injector& injector)
    : _preloadQueue(injector.Get<TaskQueue>(AppElement::SCENE_INIT_QUEUE)),
      _resourceManager(injector.Get<IResourceManager>()),
      _model(injector.Get<Model>()),
      _onStart(SignalOf<LoadingDialogStartProgressSignal>(injector)),
      _startApplicationReceiver(SignalOf<StartApplicationReceiverSignal>(injector)),
      _gameScene(injector.TryGet<IGameScene>()) {}

void PreloadResourcesCommand::Execute() {
    // Must come before the load starts, because completion can call Release while Execute is still
    // running.
    Retain();
    Log::Debug("Preload resources command starting...");
    _startApplicationReceiver->Dispatch();
    // Without a setup the action gets an empty bundle address.
    const auto& setup = _model->Setup();
    _action = std::make_shared<LoadBundledElementResourcesAction>(_resourceManager, setup ? setup->BundleUrl : std::string(),
                                                                  DomainModelExtensions::GetSupportedElements(_model.get()),
                                                                  _preloadQueue);
    // The command owns the action and the action owns this listener, so a strong pointer here
    // would form a cycle that keeps both alive.
    std::weak_ptr<Command> weak = weak_from_this();
    _action->OnComplete()->AddListener([weak] {
        if (auto self = std::static_pointer_cast<PreloadResourcesCommand>(weak.lock())) self->CompleteLoadResourcesHandler();
    });
    // Started after the listener is added, or a load that completes at once would go unnoticed and
    // leave the command retained.
    _action->Execute();
    // Nothing to load released the command inside Execute: the sequence has gone on already.
    if (State() != CommandState::Retained) return;
    if (_gameScene) _gameScene->SetLoadingStatus(LoadingStatus::ResourceLoading);
    std::vector<std::shared_ptr<TaskQueue>> queues{_preloadQueue};
    // The action is a temporary, but the returned queue is shared and outlives it. It is pushed
    // second so that the build follows the preload.
    if (_gameScene) queues.push_back(BuildSceneElementsAction(_gameScene).Execute());
    _onStart->Dispatch(queues);
}

void PreloadResourcesCommand::CompleteLoadResourcesHandler() {
    Log::Debug("resources ready!");
    _action.reset();
    Release();
}

}  // namespace cv
