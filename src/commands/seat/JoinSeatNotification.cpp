/*
 * Tells other clients that a player took a seat, and applies such a message when it arrives.
 * Notify expects the model to show the join already: it reads the player from the seat, sends the
 * message and queues the local camera and system events. Handle does the model change itself,
 * moving the id between seats before it queues its events, and leaves the camera alone.
 */
#include "commands/seat/JoinSeatNotification.h"

#include <any>
#include <vector>

#include "base/Log.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/SenderPolicy.h"
#include "model/Config.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"

namespace cv {

namespace {
void QueueSeatUpdated(const std::shared_ptr<Seat>& seat) {
    EventManager::Instance().Queue(std::make_shared<Model::Events::SeatUpdatedEvent>(seat));
}

void QueueTookSeat(const std::shared_ptr<Seat>& seat) {
    EventManager::Instance().Queue(std::make_shared<Model::Events::SystemNotificationEvent>(
        Model::SystemNotificationCode::PlayerTookSeat, std::vector<std::any>{seat}));
}

// PlayerId is an optional, and an empty one never equals a number, so free seats are passed over
// without a separate test.
std::shared_ptr<Seat> SeatOfPlayer(const Model& model, int32_t playerId) {
    for (const auto& seat : model.Seats())
        if (seat->PlayerId() == playerId) return seat;
    return nullptr;
}
}  // namespace

const std::shared_ptr<JoinSeatNotification>& JoinSeatNotification::Instance() {
    static const auto instance = std::make_shared<JoinSeatNotification>();
    return instance;
}

void JoinSeatNotification::Notify(const std::shared_ptr<Seat>& seat) {
    if (!seat || !seat->PlayerId() || !seat->Model() || !seat->Model()->Connection()) return;
    const int32_t playerId = *seat->PlayerId();
    Log::Debug("<color=white>Notify seat: {1}: {0}. PlayerId |{2}|</color>", seat->Color(), seat->PositionNo(),
               playerId);
    NotificationValues::Send(seat->Model(), NotificationCode::SeatJoined,
                             RoomTable{{ParameterCode::Element, RoomValue(int32_t{seat->PositionNo()})},
                                       {ParameterCode::Player, RoomValue(playerId)}},
                             true, false);
    // In hot-seat play a seat with a remembered camera gets that view back; in any other case the
    // view goes to the seat's own camera.
    if (Config::Instance().PlayMode() == PlayMode::HotSeat && seat->LastCamera)
        EventManager::Instance().Queue(std::make_shared<Model::Events::SeatGoToLastCameraEvent>(seat));
    else
        EventManager::Instance().Queue(std::make_shared<Model::Events::SeatGoToCameraEvent>(seat));
    QueueTookSeat(seat);
}

void JoinSeatNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender) return;
    Log::Debug("<color=black>Handle Join Seat notification</color> for player '{0}'.", sender->DisplayName());
    if (!data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::SeatJoined, data);
    const int32_t position = p.Required<int32_t>(ParameterCode::Element);
    const int32_t playerId = p.Required<int32_t>(ParameterCode::Player);
    if (!SenderPolicy::IsSender(NotificationCode::SeatJoined, sender.get(), playerId)) return;

    // Must be looked up before the target gets the id, or the search could return the target. When
    // player 7 moves from position 2 to 4, `previous` is the seat at 2 and `target` the one at 4;
    // then 4 receives the id and 2 is emptied.
    auto previous = SeatOfPlayer(*model, playerId);
    auto target = NotificationValues::SeatAt(model, position);
    // An unknown position changes nothing, and neither does a repeated message for a seat the
    // player already holds, so no second `PlayerTookSeat` is queued.
    if (!target || previous == target) return;
    target->SetPlayerId(playerId);
    // Null when the player held no seat before.
    if (previous) previous->SetPlayerId(std::nullopt);

    // The sender is a player of the model and key 20 is its id, so the player is known here:
    // a join never needs to load its player first.
    sender->SetSeat(target);
    Log::Debug("<color=green>Join seat notification for seat: {1}: {0}. PlayerId |{2}|</color>", target->Color(),
               target->PositionNo(), target->PlayerId());
    // Queued once both seats have their new values, so that a listener doesn't find the player in
    // two seats.
    QueueSeatUpdated(target);
    if (previous) {
        QueueSeatUpdated(previous);
        Log::Debug("<color=green>\t prev seat: {1}: {0}. PlayerId |{2}|</color>", previous->Color(),
                   previous->PositionNo(), previous->PlayerId());
    }
    QueueTookSeat(target);
}

}  // namespace cv
