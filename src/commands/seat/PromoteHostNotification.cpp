/*
 * Carries a change of host between clients: Notify sends it from the client handing the role on,
 * and Handle applies it on a receiver. Both sides queue the same kinds of event, a transfer notice
 * and an update for the seats involved, through the two helpers at the top. The sender queues its
 * own because the message goes only to the others.
 */
#include "commands/seat/PromoteHostNotification.h"

#include <any>
#include <vector>

#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/SenderPolicy.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"

namespace cv {

namespace {
// A null player or one without a seat queues nothing, so callers need not check first.
void QueueSeatOf(const std::shared_ptr<Player>& player) {
    if (auto seat = player ? player->Seat() : nullptr)
        EventManager::Instance().Queue(std::make_shared<Model::Events::SeatUpdatedEvent>(seat));
}

void QueueTransfer(const std::shared_ptr<Player>& newHost, const std::shared_ptr<Player>& previousHost) {
    EventManager::Instance().Queue(std::make_shared<Model::Events::SystemNotificationEvent>(
        Model::SystemNotificationCode::HostTransfered, std::vector<std::any>{newHost, previousHost}));
}
}  // namespace

const std::shared_ptr<PromoteHostNotification>& PromoteHostNotification::Instance() {
    static const auto instance = std::make_shared<PromoteHostNotification>();
    return instance;
}

void PromoteHostNotification::Notify(const std::shared_ptr<Player>& newHost) {
    if (!newHost || !newHost->Host() || !newHost->Model() || !newHost->Model()->Connection()) return;
    auto* model = newHost->Model();
    auto previousHost = model->CurrentPlayer();
    NotificationValues::Send(model, NotificationCode::PlayerPromoteToHost,
                             RoomTable{{ParameterCode::Player, RoomValue(int32_t{newHost->Id()})}}, true, false);
    QueueTransfer(newHost, previousHost);
    QueueSeatOf(newHost);
    QueueSeatOf(previousHost);
}

void PromoteHostNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data) return;
    // Checked against the host recorded so far, so it has to run before the host id is replaced
    // below.
    if (!SenderPolicy::FromHost(NotificationCode::PlayerPromoteToHost, model, sender.get())) return;
    const NotificationParameters p(NotificationCode::PlayerPromoteToHost, data);
    const int32_t* newHostId = p.Optional<int32_t>(ParameterCode::Player);

    // Collected before the host id changes, while Host() still marks the old holder. If the host
    // is 3 and the message names 7, this holds player 3, and one transfer (7, 3) is queued.
    // Without the key, player 3 is still collected and its seat updated, but no transfer is
    // queued.
    std::vector<std::shared_ptr<Player>> previousHosts;
    for (const auto& player : model->Players())
        if (player->Host() && (!newHostId || player->Id() != *newHostId)) previousHosts.push_back(player);

    model->SetHostUserId(newHostId ? std::optional<int64_t>(*newHostId) : std::nullopt);
    // Emptied first, so that a new host id with no matching player here is not left paired with
    // the former host's name.
    model->SetHostUserName(std::string());
    auto newHost = newHostId ? model->PlayerById(*newHostId) : nullptr;
    if (newHost) {
        model->SetHostUserName(newHost->DisplayName());
        QueueSeatOf(newHost);
    }
    for (const auto& previous : previousHosts) {
        QueueSeatOf(previous);
        if (newHost) QueueTransfer(newHost, previous);
    }
}

}  // namespace cv
