/*
 * Announces that a seat was freed, and applies such a message from another client. Notify runs
 * after the sender's model has freed the seat, so it gets the player's id as an argument and just
 * sends and queues. Handle checks the sender's right, frees the seat, queues the events and then
 * refreshes the master client and the turn control. Both ends use QueueLeft, so the system
 * notification has the same form everywhere.
 */
#include "commands/seat/LeaveSeatNotification.h"

#include <any>
#include <vector>

#include "base/Log.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/SenderPolicy.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "service/records/DateTime.h"
#include "service/records/TableRecords.h"

namespace cv {

namespace {
// The arguments differ by case: a kick carries player and time, a plain leave carries seat, player
// and time. Listeners read them by position, so their order matters.
void QueueLeft(const std::shared_ptr<Seat>& seat, const std::shared_ptr<Player>& player, bool forced, DateTime time) {
    auto notification =
        forced ? std::make_shared<Model::Events::SystemNotificationEvent>(Model::SystemNotificationCode::PlayerKicked,
                                                                          std::vector<std::any>{player, time})
               : std::make_shared<Model::Events::SystemNotificationEvent>(Model::SystemNotificationCode::PlayerLeftSeat,
                                                                          std::vector<std::any>{seat, player, time});
    EventManager::Instance().Queue(notification);
}

// Whether the sender may free the seat in the name of `playerId`.
bool MayLeave(const Model& model, const Player& sender, const Seat& seat, int32_t playerId) {
    // Its own seat (or a seat that is already free here).
    if (playerId == sender.Id() && (!seat.PlayerId() || *seat.PlayerId() == sender.Id())) return true;
    // Reached when the sender names another player, or names itself for a seat that someone else
    // holds here. If sender 7 sends id 7 for a seat held by player 9, the first test fails and the
    // right to remove players decides.
    if (SenderPolicy::MayRemovePlayers(&model, &sender)) return true;
    Log::Warn("Room message {0} from {1} dropped: it frees seat {2} of player {3} without the right to",
              NotificationCode::SeatLeft, sender.ToString(), seat.PositionNo(), seat.PlayerId());
    return false;
}
}  // namespace

const std::shared_ptr<LeaveSeatNotification>& LeaveSeatNotification::Instance() {
    static const auto instance = std::make_shared<LeaveSeatNotification>();
    return instance;
}

void LeaveSeatNotification::Notify(const std::shared_ptr<Seat>& seat, int32_t playerId, bool forced) {
    if (!seat || !seat->Model() || !seat->Model()->Connection()) return;
    auto* model = seat->Model();
    // Taken once, so the message and the local notification bear the same time.
    const DateTime time = DateTime::UtcNow();
    NotificationValues::Send(model, NotificationCode::SeatLeft,
                             RoomTable{{ParameterCode::Element, RoomValue(int32_t{seat->PositionNo()})},
                                       {ParameterCode::Player, RoomValue(playerId)},
                                       {ParameterCode::Status, RoomValue(forced)},
                                       {ParameterCode::Timestamp, RoomValue(int64_t{time.Ticks})}},
                             true, false);
    // Looked up by id because the seat no longer names its player at this point.
    auto player = model->PlayerById(playerId);
    Log::Debug("LeaveSeatNotification: Notify");
    QueueLeft(seat, player, forced, time);
}

void LeaveSeatNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::SeatLeft, data);
    auto seat = NotificationValues::SeatAt(model, p.Required<int32_t>(ParameterCode::Element));
    if (!seat) return;
    const int32_t playerId = p.Required<int32_t>(ParameterCode::Player);
    const auto ticks = p.Optional<int64_t>(ParameterCode::Timestamp);
    const bool forced = p.Required<bool>(ParameterCode::Status);
    // Has to precede the change below, because the check compares the sender with the player the
    // seat still holds.
    if (!MayLeave(*model, *sender, *seat, playerId)) return;

    seat->SetPlayerId(std::nullopt);
    auto player = model->PlayerById(playerId);
    // The link runs both ways, so the player's seat is cleared along with the seat's player id. A
    // player the model doesn't know is skipped, and the seat is still freed.
    if (player) player->SetSeat(nullptr);
    // A missing or zero timestamp falls back to the receiver's own clock; otherwise the sender's
    // ticks are read as UTC, matching the UtcNow in Notify.
    const DateTime time = ticks && *ticks != 0 ? DateTime(*ticks, DateTimeKind::Utc) : DateTime::UtcNow();
    Log::Debug("LeaveSeatNotification: Handle");
    QueueLeft(seat, player, forced, time);
    EventManager::Instance().Queue(std::make_shared<Model::Events::SeatUpdatedEvent>(seat));
    // Follows the freeing of the seat, so that both calls work on the new seating.
    model->InitializeMasterClient();
    model->UpdateTurnControl();
}

}  // namespace cv
