/*
 * Gives seat commands a seat that is not null and a fixed kind, so derived classes can use _seat
 * unchecked.
 */
#include "commands/SeatActionBase.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

SeatActionBase::SeatActionBase(std::shared_ptr<Seat> seat, ActionType type)
    : _seat(std::move(seat)), _type(type) {
    if (!_seat) throw ArgumentNullException("seat");
}

void SeatActionBase::Execute() { Log::Debug("Execute SeatActionBase"); }

}  // namespace cv
