/*
 * Puts a status on a seat in three steps: Execute sets it as the current one and queues the event,
 * hands it to TextStatusSetNotification, and then starts the web request. The request's answer
 * comes back to OnComplete, which touches nothing but the seat's history of texts. The callbacks
 * hold the seat and plain values, not the action, so the action may be gone by the time the answer
 * arrives.
 */
#include "commands/presence/SetTextStatusAction.h"

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "commands/presence/TextStatusSetNotification.h"
#include "model/Config.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Seat.h"
#include "model/players/UserTextStatus.h"
#include "service/web/ApiExtension.h"
#include "service/json/JsonRecord.h"
#include "service/web/WebClientResult.h"

namespace cv {

CV_JSON_RECORD(SetTextStatusAction::ApiResponse, HistoryTextStatuses)

SetTextStatusAction::SetTextStatusAction(std::shared_ptr<Seat> seat, std::shared_ptr<TextStatus> status)
    : _seat(std::move(seat)), _status(std::move(status)) {
    if (!_seat) throw ArgumentNullException("Seat");
    // From here on `_status` is never null, so Execute reads its type, index and text without a
    // check.
    if (!_status) _status = std::make_shared<TextStatus>(TextStatusType::Unknown, -1, std::string());
}

void SetTextStatusAction::Execute() {
    auto* model = _seat->Model();
    if (!model || !model->ContentId()) return;
    const auto& config = Config::Instance();
    if (config.IsMobile() && config.PlayMode() != PlayMode::Online) return;
    // A seat without a UserTextStatus skips just this step; the event, the message and the request
    // still follow.
    if (auto textStatus = _seat->UserTextStatus()) textStatus->SetCurrent(_status);
    Log::Debug("Execute SetTextStatusAction");
    EventManager::Instance().Queue(std::make_shared<Model::Events::TextStatusSetEvent>(_seat));
    // Shown and sent before it is stored; a failed store reverts nothing.
    TextStatusSetNotification::Instance()->Notify(_seat, _status);
    auto client = ApiExtension::SetTextStatus(*model->ContentId(), _seat->PositionNo(), _status->Type, _status->Idx,
                                              _status->Text);
    if (!client) return;
    // The type is copied now, so the decision about the history rests on the status that was sent,
    // not on one set while the request was running.
    client->AddOnComplete([seat = _seat, type = _status->Type](IWebClient& sender) { OnComplete(sender, seat, type); });
    client->AddOnError([seat = _seat](IWebClient& sender) {
        Log::Error(Format("Failed to set text status with Api. Seat: '{0}'.", seat->PositionNo()), sender.Error());
    });
    client->Execute();
}

void SetTextStatusAction::OnComplete(IWebClient& client, const std::shared_ptr<Seat>& seat, TextStatusType type) {
    std::shared_ptr<ApiResponse> reply;
    try {
        reply = client.Result<ApiResponse>();
    } catch (const std::exception& e) {
        Log::Error(Format("Failed to set text status with Api. Seat: '{0}'.", seat->PositionNo()), e);
        return;
    }
    Log::Debug("Execute SetTextStatusAction Api Complete. Response: {0}", client.ResponseText().value_or(""));
    if (!reply) {
        Log::Warn("Empty response for setting text status. Seat: '{0}'.", seat->PositionNo());
        return;
    }
    // Only the player's own texts make the history; a system or setup status leaves it as it was.
    if (type != TextStatusType::User && type != TextStatusType::Unknown) return;
    // The list is optional and is handed on as it came, so a reply without one passes an empty
    // optional.
    if (auto textStatus = seat->UserTextStatus()) textStatus->SetUserHistory(reply->HistoryTextStatuses);
}

}  // namespace cv
