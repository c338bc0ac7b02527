/*
 * Asks the web API to shuffle the players of the model's content id through the seat action base,
 * and does nothing without either.
 */
#include "commands/seat/ShuffleTablePlayersAction.h"

#include "model/Model.h"
#include "service/web/ApiExtension.h"

namespace cv {

ShuffleTablePlayersAction::ShuffleTablePlayersAction(std::shared_ptr<Seat> seat)
    : SeatActionBase(std::move(seat), ActionType::ShufflePlayers) {
}

void ShuffleTablePlayersAction::Execute() {
    if (!_model || !_model->ContentId()) return;
    SeatActionBase::Execute(ApiExtension::ShuffleTablePlayers(*_model->ContentId()));
}

}  // namespace cv
