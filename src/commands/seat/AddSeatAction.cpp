/*
 * Adds a seat straight to the model in Setup mode and queues a refresh for its displays; otherwise
 * it hands the AddSeat request to SeatActionBase::Execute. Both ways need a model with a content
 * id.
 */
#include "commands/seat/AddSeatAction.h"

#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Seat.h"
#include "service/web/ApiExtension.h"

namespace cv {

AddSeatAction::AddSeatAction(std::shared_ptr<Seat> seat)
    : SeatActionBase(std::move(seat), ActionType::AddSeat) {
}

void AddSeatAction::Execute() {
    if (!_model || !_model->ContentId()) return;
    if (_model->Mode() == ModelMode::Setup) {
        _model->AddNewSeat();
        EventManager::Instance().Queue(std::make_shared<Model::Events::SeatsRefreshedEvent>(_model));
        return;
    }
    SeatActionBase::Execute(ApiExtension::AddSeat(*_model->ContentId()));
}

}  // namespace cv
