/*
 * Recolours a seat in Setup mode and queues an update for each seat that changed.
 */
#include "commands/ChangeSeatColorAction.h"

#include "base/Errors.h"
#include "model/EventManager.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/ModelEvents.h"
#include "model/Seat.h"

namespace cv {

ChangeSeatColorAction::ChangeSeatColorAction(std::shared_ptr<Seat> seat, SeatColor newColor)
    : _seat(std::move(seat)), _newColor(newColor), _oldColor(SeatColor::Unknown) {
    if (!_seat) throw ArgumentNullException("seat");
    // Read after the null check, since it goes through the seat.
    _oldColor = _seat->Color();
}

void ChangeSeatColorAction::Execute() {
    auto* model = _seat->Model();
    if (!model || !model->CurrentPlayer() || !model->ContentId() || _newColor == _oldColor) return;
    if (model->Mode() == ModelMode::Setup) {
        std::shared_ptr<Seat> other;
        // Finds another seat that already has the wanted colour; if several do, the last one is
        // taken.
        for (const auto& seat : model->Seats())
            if (seat != _seat && seat->Color() == _newColor) other = seat;
        _seat->SetColorValue(_newColor);
        EventManager::Instance().Queue(std::make_shared<Model::Events::SeatUpdatedEvent>(_seat));
        if (other) {
            // The holder gets the old colour in exchange: when seat 1 goes from A to B, a seat 2
            // with B becomes A, so the two stay distinct.
            other->SetColorValue(_oldColor);
            EventManager::Instance().Queue(std::make_shared<Model::Events::SeatUpdatedEvent>(other));
        }
        return;
    }
    // Other modes ask the web API (the host, or anybody when the table lets players be managed).
}

}  // namespace cv
