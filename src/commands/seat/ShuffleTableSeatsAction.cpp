/*
 * Sends the seat shuffle for the model's content id through the seat action base; without a model
 * or an id nothing happens.
 */
#include "commands/seat/ShuffleTableSeatsAction.h"

#include "model/Model.h"
#include "service/web/ApiExtension.h"

namespace cv {

ShuffleTableSeatsAction::ShuffleTableSeatsAction(std::shared_ptr<Seat> seat)
    : SeatActionBase(std::move(seat), ActionType::ShuffleSeats) {
}

void ShuffleTableSeatsAction::Execute() {
    if (!_model || !_model->ContentId()) return;
    SeatActionBase::Execute(ApiExtension::ShuffleTableSeats(*_model->ContentId()));
}

}  // namespace cv
