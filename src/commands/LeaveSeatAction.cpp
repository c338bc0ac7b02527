#include "commands/LeaveSeatAction.h"

#include "commands/ReleaseElementsByPlayerAction.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/Player.h"
#include "model/Seat.h"

namespace cv {

LeaveSeatAction::LeaveSeatAction(bool forced, std::shared_ptr<Seat> seat, bool self)
    : _forced(forced), _seat(std::move(seat)), _self(self) {
}

void LeaveSeatAction::Execute() {
    auto seat = _seat;
    if (_self) {
        auto* model = seat ? seat->Model() : nullptr;
        auto current = model ? model->CurrentPlayer() : nullptr;
        seat = current ? current->Seat() : nullptr;
    }
    if (!seat) return;  // a leave built for a player without a seat
    Log::Info("Leave seat action for seat'{0}'.", seat->Color());
    auto* model = seat->Model();
    if (!model || !model->ContentId() || !seat->HasPlayer()) return;
    ReleaseElementsByPlayerAction(model, seat->Player()).Execute();
    // Leaving the seat goes through the web API.
}

}  // namespace cv
