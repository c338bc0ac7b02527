/*
 * Changes a seat's colour along one of two paths. In Setup mode Execute swaps colours in the model
 * and is done. Otherwise it checks the current player's rights and sends a request, and the model
 * stays as it is until OnComplete merges the reply. OnComplete then queues the system message,
 * notifies the other clients and refreshes the turn control, in that order, because each of these
 * steps relies on the merged seats.
 */
#include "commands/seat/ChangeSeatColorAction.h"

#include <any>
#include <vector>

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "commands/seat/SeatReply.h"
#include "commands/seat/SeatsRefreshedNotification.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "service/web/ApiExtension.h"
#include "service/records/TableRecords.h"

namespace cv {

ChangeSeatColorAction::ChangeSeatColorAction(std::shared_ptr<Seat> seat, SeatColor newColor)
    : _seat(std::move(seat)), _newColor(newColor), _oldColor(SeatColor::Unknown) {
    if (!_seat) throw ArgumentNullException("seat");
    // Kept for the comparison in OnComplete, where the seat already has its merged colour.
    _oldColor = _seat->Color();
}

void ChangeSeatColorAction::Execute() {
    auto* model = _seat->Model();
    if (!model || !model->CurrentPlayer() || !model->ContentId() || _newColor == _seat->Color()) return;
    if (model->Mode() == ModelMode::Setup) {
        // The holder of the wanted colour is looked up before `_seat` changes; afterwards the
        // search could find `_seat` itself. With a red seat going to blue, `other` is the blue
        // seat, `_seat` turns blue and `other` gets red. If no seat has the colour, only `_seat`
        // changes.
        std::shared_ptr<Seat> other;
        for (const auto& seat : model->Seats())
            if (seat->Color() == _newColor) {
                other = seat;
                break;
            }
        // Read afresh rather than taken from `_oldColor`, which dates from construction and may be
        // out of date by now.
        const SeatColor previous = _seat->Color();
        _seat->SetColorValue(_newColor);
        EventManager::Instance().Queue(std::make_shared<Model::Events::SeatUpdatedEvent>(_seat));
        if (other) {
            other->SetColorValue(previous);
            EventManager::Instance().Queue(std::make_shared<Model::Events::SeatUpdatedEvent>(other));
        }
        return;
    }
    const auto& host = model->HostUserId();
    const bool isHost = host && *host == model->CurrentPlayer()->Id();
    const auto& setup = model->Setup();
    // Without a setup or table settings this is false, which leaves the change to the host.
    const bool managers = setup && setup->TableSettings && setup->TableSettings->AllowManagePlayers;
    if (!isHost && !managers) return;
    auto client = ApiExtension::ChangeSeatColor(*model->ContentId(), _seat->PositionNo(), _newColor);
    if (!client) return;
    client->AddOnComplete([seat = _seat, newColor = _newColor, oldColor = _oldColor](IWebClient& sender) {
        OnComplete(sender, seat, newColor, oldColor);
    });
    client->AddOnError([position = _seat->PositionNo(), newColor = _newColor](IWebClient& sender) {
        Log::Error(Format("Failed to change seat color. Seat: '{0}', newColor {1}", position, newColor), sender.Error());
    });
    client->Execute();
}

void ChangeSeatColorAction::OnComplete(IWebClient& client, const std::shared_ptr<Seat>& seat, SeatColor newColor,
                                       SeatColor oldColor) {
    const int32_t position = seat->PositionNo();
    auto reply =
        SeatReply::Read(client, Format("Empty response for change seat color request. Seat: '{0}'", position));
    if (!reply) return;
    Log::Debug("Seat successfully changed color. Seat: '{0}'", position);
    auto* model = seat->Model();
    if (!model) return;
    // Has to come before the colour test below: that test compares the merged colour with the old
    // one, so a reply that leaves the colour alone queues no system message. The seats are sent to
    // the others in either case.
    reply->MergeInto(*model);
    // The player named is the one who made the change, also when the host recoloured another
    // player's seat.
    if (seat->Color() != oldColor)
        EventManager::Instance().Queue(std::make_shared<Model::Events::SystemNotificationEvent>(
            Model::SystemNotificationCode::PlayerChangedColor,
            std::vector<std::any>{model->CurrentPlayer(), newColor, oldColor}));
    SeatsRefreshedNotification::Instance()->Notify(reply->Seats, model);
    if (auto turnControl = model->TurnControl()) turnControl->CheckPlayerAction();
    model->UpdateTurnControl(TurnActionSource::Player);
}

}  // namespace cv
