/*
 * Tells the other clients that elements have begun to leave a hand. The message body comes from
 * ElementsTransferToTableNotification, but it is sent under a code of its own. The receiver moves
 * nothing; it checks the message and queues an event.
 */
#include "commands/container/ElementsStartTransferToTableNotification.h"

#include "commands/container/ElementsTransferToTableNotification.h"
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

const std::shared_ptr<ElementsStartTransferToTableNotification>& ElementsStartTransferToTableNotification::Instance() {
    static const auto instance = std::make_shared<ElementsStartTransferToTableNotification>();
    return instance;
}

void ElementsStartTransferToTableNotification::Notify(const std::shared_ptr<Seat>& seat,
                                                      const std::vector<int32_t>& ids, int32_t playerId) {
    if (!seat || !seat->Model() || !seat->Model()->Connection()) return;
    // The keys that Message fills must stay those Handle reads: Element for the seat position,
    // GameElementId for the ids and Player for the acting player.
    NotificationValues::Send(seat->Model(), NotificationCode::ElementsStartTransferedToTable,
                             ElementsTransferToTableNotification::Message(*seat, ids, playerId), true, false);
}

void ElementsStartTransferToTableNotification::Handle(Model* model, const std::shared_ptr<Player>& sender,
                                                      const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::ElementsStartTransferedToTable, data);
    // The lookup only confirms that the position has a seat here; the seat is not passed on.
    if (!NotificationValues::SeatAt(model, p.Required<int32_t>(ParameterCode::Element))) return;
    const auto* ids = p.Optional<std::vector<int32_t>>(ParameterCode::GameElementId);
    if (!ids) return;
    // Once the player id is known to be the sender's, the event can carry the sender itself.
    if (!SenderPolicy::IsSender(NotificationCode::ElementsStartTransferedToTable, sender.get(),
                                p.Required<int32_t>(ParameterCode::Player)))
        return;
    // The pair takes its own copy of the ids, which otherwise belong to the message data.
    EventManager::Instance().Queue(
        std::make_shared<Model::Events::ElementsStartTransferToTableEvent>(std::make_pair(sender, *ids)));
}

}  // namespace cv
