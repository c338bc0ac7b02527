#include "commands/AddSeatAction.h"

#include "base/Errors.h"
#include "model/EventManager.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/ModelEvents.h"
#include "model/Seat.h"

namespace cv {

AddSeatAction::AddSeatAction(std::shared_ptr<Seat> seat)
    : SeatActionBase(std::move(seat), ActionType::AddSeat) {
}

void AddSeatAction::Execute() {
    auto* model = _seat->Model();
    if (!model || !model->ContentId()) return;
    if (model->Mode() == ModelMode::Setup) {
        model->AddNewSeat();
        EventManager::Instance().Queue(std::make_shared<Model::Events::SeatsRefreshedEvent>(model));
        return;
    }
    // Other modes ask the web API to add a seat and apply the answer's seat list.
}

}  // namespace cv
