/*
 * Checks whether entering a game should be announced and logs the outcome. The model must be in
 * one of three game modes and have a current player.
 */
#include "commands/GameEnterAction.h"

#include "model/Config.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "model/Model.h"

namespace cv {

GameEnterAction::GameEnterAction(Model* model)
    : _model(model) {
    if (!_model) throw ArgumentNullException("model");
}

void GameEnterAction::Execute() {
    const auto& config = Config::Instance();
    // Only mobile is restricted to online play; other platforms pass in any play mode.
    if (config.IsMobile() && config.PlayMode() != PlayMode::Online) return;
    auto mode = _model->Mode();
    if (mode != ModelMode::Game && mode != ModelMode::Demo && mode != ModelMode::DemoGame) return;
    // Tested after the mode, so a missing player is an error only in a game mode.
    if (!_model->CurrentPlayer()) {
        Log::Error("GameEnterAction: model or player not initialized. Model '{0}'", mode);
        return;
    }
    Log::Debug("Execute GameEnterAction");
    // The game-enter room message and the user-entered chat notice follow.
}

}  // namespace cv
