/*
 * Seats the current player. Elements are released first in every play mode; only mobile hot-seat
 * play then goes on to rebuild the seats locally. That path copies the present seats into records,
 * marks the chosen one as taken, feeds the records back into the model and finally passes the turn
 * to the seat's colour.
 */
#include "commands/JoinSeatAction.h"

#include "commands/ReleaseElementsByPlayerAction.h"
#include "model/Config.h"
#include "model/Element.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/Player.h"
#include "model/Seat.h"
#include "model/TurnControl.h"
#include "model/UserTextStatus.h"
#include "service/SeatRecords.h"
#include "service/TablePlayer.h"

namespace cv {

JoinSeatAction::JoinSeatAction(std::shared_ptr<Seat> seat)
    : _seat(std::move(seat)) {
    if (!_seat) throw ArgumentNullException("seat");
}

void JoinSeatAction::Execute() {
    auto* model = _seat->Model();
    if (!model || !model->ContentId()) return;
    auto current = model->CurrentPlayer();
    // Runs before the play mode is tested, so the online path releases the elements too.
    ReleaseElementsByPlayerAction(model, current).Execute();
    const auto& config = Config::Instance();
    if (!(config.PlayMode() == PlayMode::HotSeat && config.IsMobile())) {
        // Online the seat is taken through the web API.
        return;
    }
    // Hot-seat play: the device's one player moves to the chosen seat locally.
    std::vector<GameTableSeat> seats;
    // Each record carries over the seat's own values, so rebuilding changes who sits where and not
    // the hands, cameras or turn times.
    for (const auto& seat : model->Seats()) {
        GameTableSeat entry;
        entry.Position = seat->PositionNo();
        entry.Color = seat->Color();
        entry.Cameras = seat->CameraPresets();
        for (const auto& element : seat->Elements())
            if (element) entry.Elements.push_back(element->Id());
        entry.TurnTimeTotal = seat->TurnTimeTotal();
        // Only the chosen seat gets the player's id, which moves the player instead of seating
        // them twice; with no current player every record stays without one.
        if (seat == _seat && current) entry.PlayerId = current->Id();
        seats.push_back(std::move(entry));
    }
    TablePlayer host;
    host.UserId = 1;
    host.DisplayName = "Host";
    model->MergePlayers({host});
    model->InitializeSeats(seats);
    // Clears the status text and its history left on the seat.
    if (auto status = _seat->UserTextStatus()) {
        status->Set(nullptr);
        status->SetUserHistory(std::nullopt);
    }
    // The seat-joined room message follows with the table's message frame.
    if (auto turnControl = model->TurnControl()) turnControl->PassTurnTo(_seat->Color(), true);
    model->InitializeMasterClient();
    if (auto turnControl = model->TurnControl()) turnControl->CheckPlayerAction();
    model->UpdateTurnControl();
}

}  // namespace cv
