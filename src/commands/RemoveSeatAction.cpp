#include "commands/RemoveSeatAction.h"

#include "base/Errors.h"
#include "model/EventManager.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/ModelEvents.h"
#include "model/Seat.h"

namespace cv {

RemoveSeatAction::RemoveSeatAction(std::shared_ptr<Seat> seat)
    : SeatActionBase(std::move(seat), ActionType::RemoveSeat) {
}

void RemoveSeatAction::Execute() {
    auto* model = _seat->Model();
    if (_seat->HandSize() > 0 || !model || !model->ContentId() || model->Seats().size() <= 2) return;
    if (model->Mode() == ModelMode::Setup) {
        model->RemoveSeat(_seat);
        EventManager::Instance().Queue(std::make_shared<Model::Events::SeatsRefreshedEvent>(model));
        return;
    }
    // Other modes ask the web API to remove the seat and apply the answer's seat list.
}

}  // namespace cv
