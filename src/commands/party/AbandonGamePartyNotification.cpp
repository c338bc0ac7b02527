/*
 * Sends and receives the message that a table was abandoned. Notify is called after the web call
 * succeeded; on the receiving side, Handle checks the sender and queues an event, leaving the
 * reaction to that event's listeners.
 */
#include "commands/party/AbandonGamePartyNotification.h"

#include "commands/frame/NotificationValues.h"
#include "commands/frame/SenderPolicy.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "service/connection/RoomTable.h"

namespace cv {

const std::shared_ptr<AbandonGamePartyNotification>& AbandonGamePartyNotification::Instance() {
    static const auto instance = std::make_shared<AbandonGamePartyNotification>();
    return instance;
}

void AbandonGamePartyNotification::Notify(Model* model) {
    if (!model || !model->Connection()) return;
    NotificationValues::Send(model, NotificationCode::AbandonGame, RoomTable{}, true, false);
}

void AbandonGamePartyNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable*) {
    // Tested before the sender, so a client without a table id ignores the message without logging
    // a refusal.
    if (!model || !model->ContentId()) return;
    if (!SenderPolicy::FromHost(NotificationCode::AbandonGame, model, sender.get())) return;
    EventManager::Instance().Queue(std::make_shared<Model::Events::NotifyAbandonGameEvent>(model));
}

}  // namespace cv
