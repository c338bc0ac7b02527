/*
 * Tells the other clients that the turn has moved and applies such messages from them. Notify
 * packs the giver's total with the colour and start time already in the turn state. Handle finds
 * the present holder, checks that the sender may pass, reads the whole message, and only then
 * stores the total, gives the turn through PassTurnAction and queues the notice.
 */
#include "commands/party/PassTurnNotification.h"

#include "base/Format.h"
#include "base/Log.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "commands/party/PassTurnAction.h"
#include "commands/frame/SenderPolicy.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "model/states/TurnbasedStateInfo.h"
#include "service/connection/RoomTable.h"

namespace cv {

namespace {
constexpr auto kCode = NotificationCode::TurnPassed;

// Several seats may share a colour; the first in the model's order stands for it, as in
// PassTurnAction::GiveTurn.
std::shared_ptr<Seat> FirstSeatOfColor(const Model* model, SeatColor color) {
    for (const auto& seat : model->Seats())
        if (seat->Color() == color) return seat;
    return nullptr;
}

// The range is checked on the 64-bit value before the cast, so a large number cannot be narrowed
// into a valid colour. Zero and LastColor are both accepted.
SeatColor ReadColor(const NotificationParameters& p) {
    const int64_t value = p.Integer(ParameterCode::Color);
    if (value < 0 || value > static_cast<int64_t>(SeatColorExtension::LastColor))
        throw NotificationDataException(Format("Room message {0}: unknown seat colour {1}", p.Code(), value));
    return static_cast<SeatColor>(value);
}

bool MayPass(const Model* model, const Player* sender, SeatColor held, const std::shared_ptr<Seat>& holder) {
    if (!sender) return SenderPolicy::FromTurnManager(kCode, model, sender);
    // The plain case: the sender's id matches the player on the seat that holds the turn.
    if (holder && holder->PlayerId() == sender->Id()) return true;
    // A turn whose seat lost its player (or the seat itself) is moved on by whichever client
    // saw it go.
    const bool orphaned = held != SeatColor::Unknown && (!holder || !holder->HasPlayer());
    // With Red holding the turn and no player on the Red seat, any sender may move it on. While
    // the held colour is Unknown this does not apply, and the turn manager rule decides.
    if (orphaned) return true;
    return SenderPolicy::FromTurnManager(kCode, model, sender);
}
}  // namespace

const std::shared_ptr<PassTurnNotification>& PassTurnNotification::Instance() {
    static const auto instance = std::make_shared<PassTurnNotification>();
    return instance;
}

void PassTurnNotification::Notify(Model* model, const TurnbasedStateInfo& state, int64_t currentPlayerTurnTime) {
    if (!model || !model->Connection()) return;
    const RoomTable data{{ParameterCode::Value, RoomValue(currentPlayerTurnTime)},
                         {ParameterCode::Color, RoomValue(static_cast<int32_t>(state.CurrentPlayerColor))},
                         {ParameterCode::Timestamp, RoomValue(state.CurrentPlayerModificationTime.Ticks)}};
    NotificationValues::Send(model, kCode, data, true, false);
}

void PassTurnNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    Log::Info("<color=blue>PassTurnNotification. Handle.</color>");
    if (!model || !data || data->Empty()) return;
    auto turnControl = model->TurnControl();
    auto state = turnControl ? turnControl->State() : nullptr;
    if (!state) return;
    // Looked up before GiveTurn changes the colour, because the total in the message belongs to
    // the previous holder.
    auto holder = FirstSeatOfColor(model, state->CurrentPlayerColor);
    if (!MayPass(model, sender.get(), state->CurrentPlayerColor, holder)) return;
    // Everything is read before anything changes, so a malformed message changes nothing.
    const NotificationParameters p(kCode, data);
    const int64_t giverTurnTime = p.Integer(ParameterCode::Value);
    const SeatColor color = ReadColor(p);
    p.Required<int64_t>(ParameterCode::Timestamp);  // required, but the receiver's own clock times the turn
    // 0 and -1 leave the previous holder's total as it was.
    if (giverTurnTime >= 1 && holder) holder->SetTurnTimeTotal(giverTurnTime);
    PassTurnAction::GiveTurn(model, color);
    Log::Info("<color=blue>PassTurnNotification. Player color '{0}'.", color);
    // A colour without a seat still receives the turn, but no notice is queued for it here.
    if (auto seat = FirstSeatOfColor(model, color)) PassTurnAction::QueueTurnPassedNotice(seat);
}

}  // namespace cv
