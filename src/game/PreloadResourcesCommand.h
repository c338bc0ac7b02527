#pragma once
// The first command of the scene build: starts the host receiver, then downloads every
// resource the table's supported elements need into the store, and holds the build until
// the preload queue has run dry (at once when there is nothing to load). The loading dialog
// gets the preload queue and then the scene-build queue to follow.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class IGameScene;
class IResourceManager;
class Injector;
class LoadBundledElementResourcesAction;
class LoadingDialogStartProgressSignal;
class Model;
class StartApplicationReceiverSignal;
class TaskQueue;

class PreloadResourcesCommand : public Command {
public:
    explicit PreloadResourcesCommand(Injector& injector);
    void Execute();

private:
    void CompleteLoadResourcesHandler();

    std::shared_ptr<TaskQueue> _preloadQueue;
    std::shared_ptr<IResourceManager> _resourceManager;
    std::shared_ptr<Model> _model;
    std::shared_ptr<LoadingDialogStartProgressSignal> _onStart;
    std::shared_ptr<StartApplicationReceiverSignal> _startApplicationReceiver;
    std::shared_ptr<IGameScene> _gameScene;
    std::shared_ptr<LoadBundledElementResourcesAction> _action;
};

}  // namespace cv
