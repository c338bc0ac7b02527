/*
 * Frees a seat through the web API. Execute settles which seat is meant, releases the elements of
 * its player and sends the request; OnComplete merges the reply, notifies the others about the
 * freed seat and then refreshes the master client and the turn control. The resolved seat, not the
 * one given at construction, travels on to OnComplete.
 */
#include "commands/seat/LeaveSeatAction.h"

#include "base/Format.h"
#include "base/Log.h"
#include "commands/seat/LeaveSeatNotification.h"
#include "commands/element/ReleaseElementsByPlayerAction.h"
#include "commands/seat/SeatReply.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "service/web/ApiExtension.h"

namespace cv {

LeaveSeatAction::LeaveSeatAction(bool forced, std::shared_ptr<Seat> seat, bool self)
    : _forced(forced), _seat(std::move(seat)), _self(self) {
}

void LeaveSeatAction::Execute() {
    // The seat is resolved and checked before anything reads it: a main-menu leave may be
    // built for a player who holds no seat by now.
    auto seat = _seat;
    // Here the given seat merely leads to the model and its current player. If the command was
    // built with seat 2 and the player has since moved to seat 5, seat 5 is left.
    if (_self) {
        auto* model = seat ? seat->Model() : nullptr;
        auto current = model ? model->CurrentPlayer() : nullptr;
        seat = current ? current->Seat() : nullptr;
    }
    if (!seat) return;
    Log::Info("Leave seat action for seat'{0}'.", seat->Color());
    auto* model = seat->Model();
    if (!model || !model->ContentId() || !seat->HasPlayer()) return;
    // Releases what the seat's own player holds, who in a forced leave need not be the current
    // player.
    ReleaseElementsByPlayerAction(model, seat->Player()).Execute();
    const int32_t position = seat->PositionNo();
    auto client = ApiExtension::LeaveSeat(*model->ContentId(), position, model->Mode());
    if (!client) return;
    client->AddOnComplete(
        [seat, position, forced = _forced](IWebClient& sender) { OnComplete(sender, seat, position, forced); });
    client->AddOnError([position](IWebClient& sender) {
        Log::Error(Format("Failed to leave seat. Seat: '{0}'", position), sender.Error());
    });
    client->Execute();
}

void LeaveSeatAction::OnComplete(IWebClient& client, const std::shared_ptr<Seat>& seat, int32_t position, bool forced) {
    auto reply = SeatReply::Read(client, Format("Empty response for leave seat request. Seat: '{0}'", position));
    auto* model = seat->Model();
    if (!reply || !model) return;
    // Read before the merge, which frees the seat.
    const int32_t playerId = seat->PlayerId().value_or(0);
    Log::Debug("Seat successfully left. Seat: '{0}', playerId {1}", position, playerId);
    reply->MergeInto(*model);
    // Looks for the seat at this position that is free after the merge. If the reply still shows a
    // player there, nobody is notified, yet the steps after the loop run.
    for (const auto& freed : model->Seats()) {
        if (freed->PositionNo() != position || freed->PlayerId()) continue;
        LeaveSeatNotification::Instance()->Notify(freed, playerId, forced);
        break;
    }
    model->InitializeMasterClient();
    if (auto turnControl = model->TurnControl()) turnControl->CheckPlayerAction();
    model->UpdateTurnControl();
}

}  // namespace cv
