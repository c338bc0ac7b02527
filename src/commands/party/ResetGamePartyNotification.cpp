/*
 * Spreads a party reset between clients. The client that had the reset done calls Notify, which
 * sends the time and its own player id; on the receivers Handle checks the sender, announces the
 * restart and reloads the table. Both ends queue the same system notification through
 * QueueGameRestarted, and just for online tables.
 */
#include "commands/party/ResetGamePartyNotification.h"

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
#include "service/connection/RoomTable.h"

namespace cv {

namespace {
constexpr auto kCode = NotificationCode::ResetGame;

void QueueGameRestarted(const std::shared_ptr<Player>& player, DateTime time) {
    EventManager::Instance().Queue(std::make_shared<Model::Events::SystemNotificationEvent>(
        Model::SystemNotificationCode::GameRestarted, std::vector<std::any>{player, time}));
}
}  // namespace

const std::shared_ptr<ResetGamePartyNotification>& ResetGamePartyNotification::Instance() {
    static const auto instance = std::make_shared<ResetGamePartyNotification>();
    return instance;
}

void ResetGamePartyNotification::Notify(Model* model, DateTime modificationTime) {
    if (!model || !model->Connection()) return;
    Log::Debug("ResetGamePartyNotification->Notify");
    NotificationValues::Send(model, kCode,
                             RoomTable{{ParameterCode::Timestamp, RoomValue(modificationTime.Ticks)},
                                       {ParameterCode::Player, RoomValue(NotificationValues::CurrentPlayerId(model))}},
                             true, false);
    // The message goes to the others and not back to this client, so its own announcement is
    // queued here.
    if (model->Mode() == ModelMode::Game) QueueGameRestarted(model->CurrentPlayer(), modificationTime);
}

void ResetGamePartyNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !model->ContentId()) return;
    const NotificationParameters p(kCode, data);
    // The ticks are tagged UTC because Notify is given the web answer's StatusModificationTimeUtc.
    const DateTime time(p.Required<int64_t>(ParameterCode::Timestamp), DateTimeKind::Utc);
    if (!SenderPolicy::IsSender(kCode, sender.get(), p.Integer(ParameterCode::Player))) return;
    if (!SenderPolicy::FromPartyManager(kCode, model, sender.get())) return;
    // The queued event holds its own shared pointer to the sender, so the player object outlives
    // the reload below even if the table drops it.
    if (model->Mode() == ModelMode::Game) QueueGameRestarted(sender, time);
    model->ReloadCurrentTable();
}

}  // namespace cv
