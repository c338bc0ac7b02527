#include "commands/SeatActionBase.h"

#include "model/Errors.h"
#include "model/Log.h"

namespace cv {

SeatActionBase::SeatActionBase(std::shared_ptr<Seat> seat, ActionType type)
    : _seat(std::move(seat)), _type(type) {
    if (!_seat) throw ArgumentNullException("seat");
}

void SeatActionBase::Execute() { Log::Debug("Execute SeatActionBase"); }

}  // namespace cv
