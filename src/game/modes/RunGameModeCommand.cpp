/*
 * Connects the signals of model, players and seats to the scene for a running game. Execute
 * subscribes the handlers and then starts the model; from there on the work is driven by signals.
 * Single and bulk seat changes both end in OnSeatUpdate, so cursors follow one set of rules. The
 * flag _firstJoined is shared between Execute and the join handler and keeps the scene from being
 * started twice.
 */
#include "game/modes/RunGameModeCommand.h"

#include "app/actions/LoadBundledElementResourcesAction.h"
#include "app/scene/IPlayerCursors.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"
#include "core/DomainModelExtensions.h"
#include "core/resources/TaskQueue.h"
#include "engine/runtime/Runtime.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "platform/compose/Injector.h"
#include "scene/IGameElements.h"
#include "scene/IGameScene.h"
#include "scene/SceneSignals.h"

namespace cv {

// Two of the seat members and the finish screen member bear the names of their signal types, so
// inside the class the types need the cv:: prefix.
RunGameModeCommand::RunGameModeCommand(Injector& injector)
    : SceneRunCommand(injector),
      OnModelInitialized(SignalOf<ModelInitializedSignal>(injector)),
      OnModelEmpty(SignalOf<ModelEmptySignal>(injector)),
      SeatUpdatedSignal(SignalOf<cv::SeatUpdatedSignal>(injector)),
      SeatsRefreshedSignal(SignalOf<cv::SeatsRefreshedSignal>(injector)),
      StartGameTimer(SignalOf<StartGameTimerSignal>(injector)),
      CloseBackgroundSignal(SignalOf<CloseStartupBackgroundSignal>(injector)),
      MinimizeFinishScreenSignal(SignalOf<cv::MinimizeFinishScreenSignal>(injector)) {}

void RunGameModeCommand::Execute() {
    RetainForLife();
    Log::Debug("<color=yellow><size=20>RUN GAME MODE COMMAND</size></color>");
    if (DomainModel->Mode() != ModelMode::Demo) StartGameTimer->Dispatch();
    _firstJoined = false;
    // The handlers are attached before DomainModel->Start() so that signals raised during the
    // start already reach them.
    Listen(OnPlayerJoined, &RunGameModeCommand::HandleOnPlayerJoined);
    Listen(OnPlayerLeft, &RunGameModeCommand::HandleOnPlayerLeft);
    Listen(OnModelInitialized, &RunGameModeCommand::RestartScene);
    Listen(OnModelEmpty, &RunGameModeCommand::ClearScene);
    Listen(SeatUpdatedSignal, &RunGameModeCommand::OnSeatUpdate);
    Listen(SeatsRefreshedSignal, &RunGameModeCommand::OnSeatsRefreshed);
    UpdateSkybox->Dispatch();
    DomainModel->Start();
    CloseBackgroundSignal->Dispatch();
}

// Another player gets a cursor without a seat for now; OnSeatUpdate supplies the seat later. The
// current player's cursor is shown on every join, but the scene starts only on the first. The flag
// is set before Start, so a join arriving during that call cannot start the scene again.
void RunGameModeCommand::HandleOnPlayerJoined(const std::shared_ptr<Player>& player) {
    if (!IsCurrentPlayer(player)) {
        Log::Local(LogLevel::Debug, "RunGameModeCommand. Join Player: Other.");
        if (auto cursors = GameScene->Cursors()) cursors->CreateForPlayer(player, nullptr);
        return;
    }
    Log::Local(LogLevel::Debug, "RunGameModeCommand. Join Player: Current.");
    ShowLocalCursor(GameScene->Util());
    if (_firstJoined) return;
    _firstJoined = true;
    GameScene->Start();
}

void RunGameModeCommand::HandleOnPlayerLeft(const std::shared_ptr<Player>& player) {
    Log::Local(LogLevel::Debug, "RunGameModeCommand. Leave Player.");
    DestroyCursor(player);
}

void RunGameModeCommand::OnSeatUpdate(const std::shared_ptr<Seat>& seat) {
    auto player = seat ? seat->Player() : nullptr;
    if (!player) return;
    // The player may already have a cursor from joining; the call is repeated here with the seat.
    if (!IsCurrentPlayer(player)) {
        if (auto cursors = GameScene->Cursors()) cursors->CreateForPlayer(player, seat);
        return;
    }
    ShowLocalCursor(GameScene->Util());
}

// Brings the cursors in line with the whole player list. With three players of whom two are
// seated, two go through OnSeatUpdate and the third loses the cursor.
void RunGameModeCommand::OnSeatsRefreshed(Model* model) {
    if (!model) return;
    for (const auto& player : model->Players()) {
        if (!player) continue;
        if (auto seat = player->Seat()) OnSeatUpdate(seat);
        else DestroyCursor(player);
    }
}

void RunGameModeCommand::ClearScene() {
    GameScene->Clear();
    MinimizeFinishScreenSignal->Dispatch();
}

// Old elements are removed at once, but the new ones are requested only in the callback of the
// resource load. RestartScene does not reset _firstJoined, so a later join of the current player
// does not start the scene again.
void RunGameModeCommand::RestartScene() {
    DomainModel->Start();
    Log::Debug("Restart scene {0}", Runtime::Instance().Time());
    if (auto elements = GameScene->Elements(); elements && elements->Count() > 0) elements->Clear();
    // The engine frees an asset once nothing holds it: there is nothing left to unload here.
    const auto& setup = DomainModel->Setup();
    auto action = std::make_shared<LoadBundledElementResourcesAction>(
        ResourceManager, setup ? setup->BundleUrl : std::string(),
        DomainModelExtensions::GetSupportedElements(DomainModel), std::make_shared<TaskQueue>());
    // The callback holds only a weak pointer, so a pending load does not keep this command alive,
    // and it does nothing if the command is gone. shared_from_this requires that a shared pointer
    // already owns the command.
    std::weak_ptr<RunGameModeCommand> weak = std::static_pointer_cast<RunGameModeCommand>(shared_from_this());
    StartResourceLoad(action, [weak] {
        auto self = weak.lock();
        if (!self) return;
        // Skybox and table are signalled before the elements are loaded, so the new surroundings
        // are requested first.
        self->UpdateSkybox->Dispatch();
        self->ConfigureTable->Dispatch();
        self->GameScene->LoadFromModel();
    });
}

}  // namespace cv
