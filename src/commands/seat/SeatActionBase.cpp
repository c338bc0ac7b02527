/*
 * Runs the web request of a seat command and applies its answer. Execute attaches the handlers
 * before starting the client; on completion the reply is read, merged into the model and then
 * announced to the other clients.
 */
#include "commands/seat/SeatActionBase.h"

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "commands/seat/SeatReply.h"
#include "commands/seat/SeatsRefreshedNotification.h"
#include "model/Model.h"
#include "model/players/Seat.h"
#include "service/web/IWebClient.h"

namespace cv {

SeatActionBase::SeatActionBase(std::shared_ptr<Seat> seat, ActionType type)
    : _seat(std::move(seat)), _model(nullptr), _type(type) {
    // Tested before the seat is used to find the model, which is why `_model` starts as null.
    if (!_seat) throw ArgumentNullException("seat");
    _model = _seat->Model();
}

void SeatActionBase::Execute(const std::shared_ptr<IWebClient>& client) {
    if (!client || !_model || !_model->ContentId()) return;
    // Copied now, so that later log lines name the position the seat had when the request started.
    const int32_t position = _seat->PositionNo();
    client->AddOnComplete([model = _model, position](IWebClient& sender) { OnComplete(sender, model, position); });
    client->AddOnError([position, type = _type](IWebClient& sender) {
        Log::Error(Format("Failed to change the seats ({0}). Seat: '{1}'", type, position), sender.Error());
    });
    client->Execute();
}

void SeatActionBase::OnComplete(IWebClient& client, Model* model, int32_t position) {
    auto reply = SeatReply::Read(client, Format("Empty response for seat request. Seat: '{0}'", position));
    // Read has already logged the reason, so nothing is added here.
    if (!reply) return;
    Log::Debug("SeatBaseAction successfully completed. Seat: '{0}'", position);
    if (!model) return;
    reply->MergeInto(*model);
    SeatsRefreshedNotification::Instance()->Notify(reply->Seats, model);
}

}  // namespace cv
