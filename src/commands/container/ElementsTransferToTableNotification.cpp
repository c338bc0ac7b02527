/*
 * Sends and receives the message that elements have left a hand. Notify packs the table with
 * Message, and Handle reads the same three keys back and repeats the removal on its own copy of
 * the seat. In Handle the checks come before the hand is touched, and the events are queued only
 * once it has changed.
 */
#include "commands/container/ElementsTransferToTableNotification.h"

#include "base/Log.h"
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

const std::shared_ptr<ElementsTransferToTableNotification>& ElementsTransferToTableNotification::Instance() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const auto instance = std::make_shared<ElementsTransferToTableNotification>();
    return instance;
}

RoomTable ElementsTransferToTableNotification::Message(const Seat& seat, const std::vector<int32_t>& ids,
                                                       int32_t playerId) {
    RoomTable data;
    // The seat travels as its position, which Handle turns back into a seat with SeatAt. It is
    // written as int32_t because Handle reads the key with that type.
    data.Set(ParameterCode::Element, RoomValue(int32_t{seat.PositionNo()}));
    data.Set(ParameterCode::GameElementId, RoomValue(ids));
    data.Set(ParameterCode::Player, RoomValue(int32_t{playerId}));
    return data;
}

void ElementsTransferToTableNotification::Notify(const std::shared_ptr<Seat>& seat, const std::vector<int32_t>& ids,
                                                 int32_t playerId) {
    if (!seat || !seat->Model() || !seat->Model()->Connection()) return;
    NotificationValues::Send(seat->Model(), NotificationCode::ElementsTransferedToTable, Message(*seat, ids, playerId),
                             true, false);
}

void ElementsTransferToTableNotification::Handle(Model* model, const std::shared_ptr<Player>& sender,
                                                 const RoomTable* data) {
    Log::Debug("<color=yellow>Handle notify seat</color>");
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::ElementsTransferedToTable, data);
    auto seat = NotificationValues::SeatAt(model, p.Required<int32_t>(ParameterCode::Element));
    if (!seat) return;
    const auto* ids = p.Optional<std::vector<int32_t>>(ParameterCode::GameElementId);
    Log::Debug("<color=yellow>Handle notify seat '{0}'</color>", seat->Color());
    if (!ids) return;
    const int32_t playerId = p.Required<int32_t>(ParameterCode::Player);
    // Two separate questions: is the named player the sender, and may that sender empty this hand?
    // A player who names himself passes the first, but for another player's seat still fails the
    // second unless he is the host.
    if (!SenderPolicy::IsSender(NotificationCode::ElementsTransferedToTable, sender.get(), playerId)) return;
    if (!SenderPolicy::FromSeatPlayerOrHost(NotificationCode::ElementsTransferedToTable, model, sender.get(), *seat))
        return;
    seat->RemoveElementsInternal(*ids);
    EventManager::Instance().Queue(std::make_shared<Model::Events::SeatHandUpdatedEvent>(seat));
    // Follows the hand event, and pairs the sender with the ids from the message.
    EventManager::Instance().Queue(
        std::make_shared<Model::Events::ElementsTransferToTableEvent>(std::make_pair(sender, *ids)));
}

}  // namespace cv
