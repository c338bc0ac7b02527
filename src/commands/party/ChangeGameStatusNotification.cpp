/*
 * Carries a party's status change between the clients of a table. Notify sends the change to the
 * others and queues the local notice itself. On the receiving side Handle reads the message,
 * checks its sender, adjusts the turn state, and then either reloads the model or sets the status
 * and queues the notice and the event. Both sides pick the notice through MakeSystemNotification,
 * so they follow the same rule.
 */
#include "commands/party/ChangeGameStatusNotification.h"

#include <any>
#include <vector>

#include "base/Format.h"
#include "base/Log.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/SenderPolicy.h"
#include "model/events/EventManager.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/players/TurnControl.h"
#include "model/states/TurnbasedStateInfo.h"
#include "service/connection/RoomTable.h"

namespace cv {

namespace {
constexpr auto kCode = NotificationCode::GameStatusChanged;
using Status = GamePartyStatus;

// The switch lists the accepted values and has no default, so any other number drops out of it and
// reaches the throw instead of becoming a status.
Status ReadStatus(const NotificationParameters& p) {
    const int64_t value = p.Integer(ParameterCode::Status);
    switch (static_cast<Status>(value)) {
        case Status::Unknown:
        case Status::Awaiting:
        case Status::ReadyCheck:
        case Status::Playing:
        case Status::Frozen:
        case Status::Scoring:
        case Status::Finished:
        case Status::Archived:
            return static_cast<Status>(value);
    }
    throw NotificationDataException(Format("Room message {0}: unknown party status {1}", p.Code(), value));
}
}  // namespace

const std::shared_ptr<ChangeGameStatusNotification>& ChangeGameStatusNotification::Instance() {
    static const auto instance = std::make_shared<ChangeGameStatusNotification>();
    return instance;
}

// The old status decides between a start and a resume: Finished to Playing is a start, Scoring to
// Playing a resume. A pause is announced only from Playing, so Awaiting to Frozen returns without
// a notice.
void ChangeGameStatusNotification::MakeSystemNotification(Status oldStatus, Status newStatus, DateTime modificationTime,
                                                          const std::shared_ptr<Player>& player) {
    using Code = Model::SystemNotificationCode;
    Code code;
    if (newStatus == Status::Playing &&
        (oldStatus == Status::Unknown || oldStatus == Status::Awaiting || oldStatus == Status::Finished))
        code = Code::GameStarted;
    else if (oldStatus == Status::Playing && newStatus == Status::Frozen)
        code = Code::GamePaused;
    else if (newStatus == Status::Playing && (oldStatus == Status::Frozen || oldStatus == Status::Scoring))
        code = Code::GameResumed;
    else
        return;
    // The values go by position: the player first, then the modification time.
    EventManager::Instance().Queue(
        std::make_shared<Model::Events::SystemNotificationEvent>(code, std::vector<std::any>{player, modificationTime}));
}

void ChangeGameStatusNotification::Notify(Model* model, Status oldStatus, Status newStatus, DateTime modificationTime,
                                          int64_t pauseTime) {
    if (!model || !model->Connection() || !model->CurrentPlayer()) return;
    Log::Debug("ChangeGameStatusNotification->Notify: status: '{0}'", newStatus);
    const auto& current = model->CurrentPlayer();
    const RoomTable data{{ParameterCode::Status, RoomValue(static_cast<int32_t>(newStatus))},
                         {ParameterCode::Timestamp, RoomValue(modificationTime.Ticks)},
                         {ParameterCode::Player, RoomValue(current->Id())},
                         {ParameterCode::CustomFlag, RoomValue(pauseTime)}};
    NotificationValues::Send(model, kCode, data, true, false);
    MakeSystemNotification(oldStatus, newStatus, modificationTime, current);
}

void ChangeGameStatusNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    auto game = model->CurrentGame();
    if (!game) return;
    const NotificationParameters p(kCode, data);
    const Status newStatus = ReadStatus(p);
    auto party = game->CurrentParty();
    // A message that repeats the party's present status stops here, so one transition is not
    // announced twice.
    if (!party || newStatus == party->Status()) return;
    const DateTime modificationTime(p.Integer(ParameterCode::Timestamp), DateTimeKind::Utc);
    const int64_t playerId = p.Integer(ParameterCode::Player);
    // The id in the message must belong to the sender, and the sender must then be allowed to
    // manage the party. Both checks come before any state is changed.
    if (!SenderPolicy::IsSender(kCode, sender.get(), playerId)) return;
    if (!SenderPolicy::FromPartyManager(kCode, model, sender.get())) return;
    auto player = model->PlayerById(static_cast<int32_t>(playerId));
    if (!player) return;
    const int64_t pauseTime = p.OptionalInteger(ParameterCode::CustomFlag).value_or(0);
    Log::Debug("ChangeGameStatusNotification->Handle: status: '{0}'", newStatus);

    auto turnControl = model->TurnControl();
    auto state = turnControl ? turnControl->State() : nullptr;
    // Paused seconds count only on a resume: for Frozen to Playing with a flag of 30 the turn
    // state gets 30, and without the flag it gets 0.
    if (newStatus == Status::Playing && party->Status() == Status::Frozen && state) state->OnPauseTotalSeconds = pauseTime;
    // Worked out while the party still has its old status, because the turn's start time and the
    // reload below both depend on it.
    const bool waiting = party->Status() == Status::Awaiting || party->Status() == Status::ReadyCheck;
    if (model->Mode() == ModelMode::Game && waiting && newStatus == Status::Playing && state &&
        turnControl->IsMakingTurn())
        state->CurrentPlayerModificationTime = DateTime::UtcNow();
    if (newStatus == Status::Unknown) return;
    // A party this client saw waiting or finished comes back whole from the web API.
    if ((newStatus == Status::Playing || newStatus == Status::Finished) &&
        (party->Status() == Status::Finished || waiting)) {
        // No status is set and no notice or event is queued on this path. ReadyCheck to Playing
        // ends here, while Playing to Finished goes on below.
        model->Reload();
        return;
    }
    // Kept before SetStatus overwrites it; read afterwards, both halves of the pair would be equal
    // and no notice would be chosen.
    const Status oldStatus = party->Status();
    party->SetStatusModificationTimeUtc(modificationTime);
    party->SetStatus(newStatus);
    MakeSystemNotification(oldStatus, newStatus, modificationTime, player);
    Log::Debug("ChangeGameStatusNotification->Handle: GameStatusChangedEvent: fromPlayer '{0}'", player->Id());
    EventManager::Instance().Queue(std::make_shared<Model::Events::GameStatusChangedEvent>(game, player));
}

}  // namespace cv
