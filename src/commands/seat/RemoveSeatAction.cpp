/*
 * Checks that the seat may go, then either drops it from the local model and queues the refresh
 * itself, or hands a web request to SeatActionBase, whose reply handling updates the model.
 */
#include "commands/seat/RemoveSeatAction.h"

#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Seat.h"
#include "service/web/ApiExtension.h"

namespace cv {

RemoveSeatAction::RemoveSeatAction(std::shared_ptr<Seat> seat)
    : SeatActionBase(std::move(seat), ActionType::RemoveSeat) {
}

void RemoveSeatAction::Execute() {
    // The hand is tested before the mode, so the rule holds in Setup mode too.
    if (_seat->HandSize() != 0) return;
    // A table keeps at least 2 seats.
    if (!_model || !_model->ContentId() || _model->Seats().size() < 3) return;
    if (_model->Mode() == ModelMode::Setup) {
        _model->RemoveSeat(_seat);
        EventManager::Instance().Queue(std::make_shared<Model::Events::SeatsRefreshedEvent>(_model));
        return;
    }
    SeatActionBase::Execute(ApiExtension::RemoveSeat(*_model->ContentId(), _seat->PositionNo()));
}

}  // namespace cv
