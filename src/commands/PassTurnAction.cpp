/*
 * Passes the turn to a seat colour. Execute checks that the model has content and a turn state,
 * and applies the pass at once only in mobile hot-seat play. ApplyPass writes the new state first
 * and queues the events afterwards.
 */
#include "commands/PassTurnAction.h"

#include "model/Config.h"
#include "base/Errors.h"
#include "model/EventManager.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/ModelEvents.h"
#include "model/Seat.h"
#include "model/TurnControl.h"
#include "model/TurnbasedStateInfo.h"

namespace cv {

PassTurnAction::PassTurnAction(Model* model, SeatColor playerColor, int32_t totalTurnTime)
    : _model(model), _playerColor(playerColor), _totalTurnTime(totalTurnTime) {
    if (!_model) throw ArgumentNullException("model");
}

void PassTurnAction::Execute() {
    if (!_model || !_model->ContentId()) return;
    auto turnControl = _model->TurnControl();
    // ApplyPass uses the turn control and its state without testing them, so this check must come
    // before it.
    if (!turnControl || !turnControl->State()) return;
    Log::Info("Execute PassTurnAction");
    Log::Debug("Pass turn to '{0}'.", _playerColor);
    const auto& config = Config::Instance();
    if (config.PlayMode() == PlayMode::HotSeat && config.IsMobile()) {
        ApplyPass(_model, _playerColor);
        return;
    }
    // Online the pass goes through the web API and the turn-passed room message.
}

// Other callers must make sure themselves that the model has a turn control with a state.
void PassTurnAction::ApplyPass(Model* model, SeatColor playerColor) {
    auto turnControl = model->TurnControl();
    auto state = turnControl->State();
    state->OnPauseTotalSeconds = 0;
    state->CurrentPlayerColor = playerColor;
    // The new turn is timed from this moment, in UTC.
    state->CurrentPlayerModificationTime = DateTime::UtcNow();
    std::shared_ptr<Seat> turnSeat;
    for (const auto& seat : model->Seats()) {
        // Queued for every seat, not just the one whose turn it is: 4 seats give 4 events.
        EventManager::Instance().Queue(std::make_shared<Model::Events::UpdateTurnbasedEvent>(seat));
        // The first seat of the colour is taken.
        if (!turnSeat && seat->Color() == playerColor) turnSeat = seat;
    }
    std::vector<std::any> values;
    // If no seat has the colour, the notice still goes out, with an empty value list.
    if (turnSeat) values.emplace_back(turnSeat);
    EventManager::Instance().Queue(std::make_shared<Model::Events::SystemNotificationEvent>(
        Model::SystemNotificationCode::TurnPassedToPlayer, std::move(values)));
}

}  // namespace cv
