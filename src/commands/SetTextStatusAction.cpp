/*
 * Stores a new text status on a seat and queues an event about it. A null seat is refused at
 * construction, while a null status is allowed. Mobile play outside the Online mode leaves the
 * seat untouched.
 */
#include "commands/SetTextStatusAction.h"

#include "model/Config.h"
#include "base/Errors.h"
#include "model/EventManager.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/ModelEvents.h"
#include "model/Seat.h"
#include "model/UserTextStatus.h"

namespace cv {

SetTextStatusAction::SetTextStatusAction(std::shared_ptr<Seat> seat, std::shared_ptr<TextStatus> status)
    : _seat(std::move(seat)), _status(std::move(status)) {
    if (!_seat) throw ArgumentNullException("Seat");
}

void SetTextStatusAction::Execute() {
    // A null status becomes an Unknown one with -1 and an empty text, so SetCurrent gets an object
    // either way.
    auto status = _status ? _status : std::make_shared<TextStatus>(TextStatusType::Unknown, -1, std::string());
    auto* model = _seat->Model();
    if (!model || !model->ContentId()) return;
    const auto& config = Config::Instance();
    if (config.IsMobile() && config.PlayMode() != PlayMode::Online) return;
    // The update precedes the event, which is queued even if the seat has no status holder.
    if (auto textStatus = _seat->UserTextStatus()) textStatus->SetCurrent(status);
    EventManager::Instance().Queue(std::make_shared<Model::Events::TextStatusSetEvent>(_seat));
    // The room message and the web-API save follow with the table's message frame.
}

}  // namespace cv
