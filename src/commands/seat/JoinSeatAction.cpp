/*
 * Seats the current player. Execute first releases the elements the player holds, then either
 * rebuilds the seats locally (PerformInLocalHotseat) or asks the web API and continues in
 * OnComplete. Both ways meet in AfterJoin, which expects the model to hold the new seating
 * already, because it looks up the taken seat there.
 */
#include "commands/seat/JoinSeatAction.h"

#include <vector>

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "commands/seat/JoinSeatNotification.h"
#include "commands/element/ReleaseElementsByPlayerAction.h"
#include "commands/seat/SeatReply.h"
#include "model/Config.h"
#include "model/elements/Element.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "model/players/UserTextStatus.h"
#include "service/web/ApiExtension.h"
#include "service/records/SeatRecords.h"
#include "service/records/TablePlayer.h"

namespace cv {

namespace {
// The web layer's session-limit handling reports a 550 answer; the join then does nothing.
constexpr int32_t SessionLimitStatus = 550;

// The first seat at that position that has a player after the merge.
std::shared_ptr<Seat> TakenSeatAt(const Model& model, int32_t position) {
    for (const auto& seat : model.Seats())
        if (seat->PositionNo() == position && seat->PlayerId()) return seat;
    return nullptr;
}

// Every pass of the turn that a join makes goes through here.
void PassTurnToJoinedSeat(Model& model, SeatColor color) {
    if (auto turnControl = model.TurnControl()) turnControl->PassTurnTo(color, true);
}
}  // namespace

JoinSeatAction::JoinSeatAction(std::shared_ptr<Seat> seat)
    : _seat(std::move(seat)) {
    if (!_seat) throw ArgumentNullException("seat");
}

void JoinSeatAction::Execute() {
    auto* model = _seat->Model();
    if (!model || !model->ContentId()) return;
    // Runs before the outcome of the join is known, so the elements stay released even when the
    // request fails.
    ReleaseElementsByPlayerAction(model, model->CurrentPlayer()).Execute();
    const auto& config = Config::Instance();
    if (config.IsMobile() && config.PlayMode() == PlayMode::HotSeat) {
        PerformInLocalHotseat(*model);
        return;
    }
    const int32_t position = _seat->PositionNo();
    auto client = ApiExtension::JoinSeat(*model->ContentId(), position);
    if (!client) return;
    // The position is captured by value, so the messages name the position that was asked for.
    client->AddOnComplete([seat = _seat, position](IWebClient& sender) { OnComplete(sender, seat, position); });
    client->AddOnError([position](IWebClient& sender) {
        Log::Error(Format("Failed to join seat. Seat: '{0}'", position), sender.Error());
    });
    client->Execute();
}

void JoinSeatAction::OnComplete(IWebClient& client, const std::shared_ptr<Seat>& seat, int32_t position) {
    if (client.StatusCode() == SessionLimitStatus) return;
    Log::Debug("JoinSeatAction response" + client.ResponseText().value_or(""));
    auto reply = SeatReply::Read(client, Format("Empty response for join seat request. Seat: '{0}'", position));
    if (!reply) return;
    Log::Debug("Seat successfully joined. Seat: '{0}'", position);
    auto* model = seat->Model();
    if (!model) return;
    reply->MergeInto(*model);
    AfterJoin(*model, seat, true);
}

void JoinSeatAction::PerformInLocalHotseat(Model& model) {
    // Every player of a hot-seat game is the device's one player: it moves to the seat taken
    // and every other seat is freed.
    auto current = model.CurrentPlayer();
    // A full list of seats is built from the present ones, so that colours, cameras, elements and
    // turn times carry over and only the occupancy changes.
    std::vector<GameTableSeat> seats;
    for (const auto& seat : model.Seats()) {
        GameTableSeat entry;
        entry.Position = seat->PositionNo();
        entry.Color = seat->Color();
        entry.Cameras = seat->CameraPresets();
        for (const auto& element : seat->Elements())
            if (element) entry.Elements.push_back(element->Id());
        entry.TurnTimeTotal = seat->TurnTimeTotal();
        // The match is by colour. With red, blue and green seats and a join to blue, the blue
        // entry alone gets the player's id, and the other two stay without one, which frees them.
        // Without a current player no entry gets an id, and AfterJoin then finds no taken seat.
        if (seat->Color() == _seat->Color() && current) entry.PlayerId = current->Id();
        seats.push_back(std::move(entry));
    }
    TablePlayer host;
    host.UserId = 1;
    host.DisplayName = "Host";
    model.MergePlayers({host});
    model.InitializeSeats(seats);
    AfterJoin(model, _seat, false);
}

void JoinSeatAction::AfterJoin(Model& model, const std::shared_ptr<Seat>& seat, bool clearTextStatus) {
    // If the seat is still free after the merge, nothing is cleared or announced, but the master
    // and turn steps below run all the same.
    if (auto taken = TakenSeatAt(model, seat->PositionNo())) {
        if (clearTextStatus) {
            if (const auto& status = taken->UserTextStatus()) {
                // The status hangs on the seat, not on the player, so whatever was set there
                // before would otherwise show for the player who has just sat down.
                status->Set(nullptr);
                status->SetUserHistory(std::nullopt);
            }
        }
        JoinSeatNotification::Instance()->Notify(taken);
    }
    // The turn moves before the refresh at the end, so that the displays are updated with the new
    // turn.
    if (Config::Instance().PlayMode() == PlayMode::HotSeat) PassTurnToJoinedSeat(model, seat->Color());
    model.InitializeMasterClient();
    if (auto turnControl = model.TurnControl()) turnControl->CheckPlayerAction();
    model.UpdateTurnControl();
}

}  // namespace cv
