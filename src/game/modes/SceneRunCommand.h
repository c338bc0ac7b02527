#pragma once
// What the run commands of the client modes share: each retains itself for the life of the
// application (the binder goes on with the sequence) and follows the table's life through
// listeners that stay. This base holds the services they use, adds those listeners (each
// holds the command weakly), shows the local cursor in the current player's seat colour and
// runs a scene rebuild's resource load with its loading progress: the load starts at once (a
// load with nothing to fetch completes inside the start), and one frame later the loading
// dialog gets the resource queue and then the scene-build queue.
#include <functional>
#include <memory>

#include "platform/compose/Command.h"
#include "platform/compose/Signal.h"

namespace cv {

class ConfigureTableSignal;
class IGameScene;
class ILocalCursor;
class IResourceManager;
class IRoutineRunner;
class ISceneUtil;
class Injector;
class LoadElementResourcesAction;
class LoadingDialogStartProgressSignal;
class Model;
class PlayerJoinedSignal;
class PlayerLeftSignal;
class Player;
class TaskQueue;
class UpdateSkyboxSignal;

class SceneRunCommand : public Command {
public:
    explicit SceneRunCommand(Injector& injector);

protected:
    // Calls `handler` on the command while it lives, on every dispatch of the signal.
    template <class Self, class S, class... A>
    void Listen(const std::shared_ptr<S>& signal, void (Self::*handler)(A...)) {
        std::weak_ptr<Self> weak = std::static_pointer_cast<Self>(shared_from_this());
        signal->AddListener([weak, handler](const auto&... args) {
            if (auto self = weak.lock()) ((*self).*handler)(args...);
        });
    }

    bool IsCurrentPlayer(const std::shared_ptr<Player>& player) const;
    // The custom local cursor in the colour of the current player's seat; nothing without a
    // current player or a cursor.
    void ShowLocalCursor(ISceneUtil* util);
    // The join of the setup and the preview: the current player's first join shows the local
    // cursor and starts the scene; every joining player goes to the network cursors, which
    // leave out the current player and players without a seat.
    void StartOnFirstJoin(const std::shared_ptr<Player>& player, ISceneUtil* util);
    void DestroyCursor(const std::shared_ptr<Player>& player);
    // Starts the load of a scene rebuild; `complete` runs once it has fetched everything.
    void StartResourceLoad(std::shared_ptr<LoadElementResourcesAction> action, std::function<void()> complete);

    Injector& _injector;
    std::shared_ptr<PlayerJoinedSignal> OnPlayerJoined;
    std::shared_ptr<PlayerLeftSignal> OnPlayerLeft;
    std::shared_ptr<IGameScene> GameScene;
    std::shared_ptr<ILocalCursor> Cursor;
    Model* DomainModel;
    std::shared_ptr<IResourceManager> ResourceManager;
    std::shared_ptr<IRoutineRunner> RoutineRunner;
    std::shared_ptr<UpdateSkyboxSignal> UpdateSkybox;
    std::shared_ptr<ConfigureTableSignal> ConfigureTable;
    std::shared_ptr<LoadingDialogStartProgressSignal> StartLoadingSignal;

    bool _firstJoined = false;
    std::shared_ptr<TaskQueue> _preloadQueue;

private:
    void DispatchLoadingQueues();

    // The load under way; kept until it completes.
    std::shared_ptr<LoadElementResourcesAction> _load;
};

}  // namespace cv
