/*
 * Repeats a transfer between two hands on the other clients. The sending side gives two seat
 * positions and the ids; the receiving side resolves the positions to seats of its own model and
 * moves the ids from one hand to the other. Nothing changes until both seats, the id list and the
 * sender's right to give are settled.
 */
#include "commands/container/ElementsSeatTransferNotification.h"

#include <string>

#include "base/Log.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/SenderPolicy.h"
#include "model/elements/Element.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "service/records/ManifestInfo.h"

namespace cv {

const std::shared_ptr<ElementsSeatTransferNotification>& ElementsSeatTransferNotification::Instance() {
    static const auto instance = std::make_shared<ElementsSeatTransferNotification>();
    return instance;
}

void ElementsSeatTransferNotification::Notify(const std::shared_ptr<Seat>& fromSeat,
                                              const std::shared_ptr<Seat>& targetSeat,
                                              const std::vector<std::shared_ptr<Element>>& elements) {
    if (!fromSeat || !targetSeat || elements.empty() || !fromSeat->Model() || !fromSeat->Model()->Connection()) return;
    RoomTable data;
    // Handle reads these two keys in the same roles, so both sides must change together or the
    // seats would be mixed up.
    data.Set(ParameterCode::Element, RoomValue(int32_t{fromSeat->PositionNo()}));
    data.Set(ParameterCode::Player, RoomValue(int32_t{targetSeat->PositionNo()}));
    data.Set(ParameterCode::GameElementId, RoomValue(NotificationValues::Ids(elements)));
    std::string names;
    // The names serve the debug line only. The separator depends on the text so far, not on the
    // element, so A, an element without a manifest and B give A''B.
    for (const auto& element : elements) {
        if (!names.empty()) names += "'";
        if (element && element->Manifest()) names += element->Manifest()->ElementName;
    }
    Log::Debug("<color=yellow>Transfer elements {0} from seat '{1}' to seat {2}</color>", names, fromSeat->Color(),
               targetSeat->Color());
    NotificationValues::Send(fromSeat->Model(), NotificationCode::ElementsTransferedToSeat, data, true, false);
}

void ElementsSeatTransferNotification::Handle(Model* model, const std::shared_ptr<Player>& sender,
                                              const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::ElementsTransferedToSeat, data);
    auto fromSeat = NotificationValues::SeatAt(model, p.Required<int32_t>(ParameterCode::Element));
    auto targetSeat = NotificationValues::SeatAt(model, p.Required<int32_t>(ParameterCode::Player));
    if (!fromSeat || !targetSeat) return;
    const auto* ids = p.Optional<std::vector<int32_t>>(ParameterCode::GameElementId);
    if (!ids) return;
    // The right to give hangs on the giving seat, so this test has to follow the seat lookup.
    if (!SenderPolicy::FromSeatPlayerOrHost(NotificationCode::ElementsTransferedToSeat, model, sender.get(), *fromSeat))
        return;
    // Same order as in the sending command: out of the giving hand, then into the receiving one.
    fromSeat->RemoveElementsInternal(*ids);
    targetSeat->AddElementsInternal(*ids);
    // The sending client queues its two updates the other way round, giving seat first.
    EventManager::Instance().Queue(std::make_shared<Model::Events::SeatHandUpdatedEvent>(targetSeat));
    EventManager::Instance().Queue(std::make_shared<Model::Events::SeatHandUpdatedEvent>(fromSeat));
}

}  // namespace cv
