/*
 * Carries the taking of elements into a hand from one client to the others. The sending side lists
 * a bottom face for each element beside the ids, and the receiving side pairs the two lists by
 * index. Handle settles the seat, the sender and the lists before it changes anything; then it
 * sets the faces, fills the hand and queues two events.
 */
#include "commands/container/ElementsAddToSeatNotification.h"

#include <string>

#include "base/Log.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/SenderPolicy.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"

namespace cv {

namespace {
// Joins values with commas for the error line: 3 and 5 give "3,5". A null list gives empty text,
// so a missing key can be logged too.
template <class T>
std::string List(const std::vector<T>* values) {
    std::string text;
    if (!values) return text;
    // std::to_string promotes a uint8_t to int, so a face is written as a number, not as a
    // character.
    for (const auto& value : *values) text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}
}  // namespace

const std::shared_ptr<ElementsAddToSeatNotification>& ElementsAddToSeatNotification::Instance() {
    static const auto instance = std::make_shared<ElementsAddToSeatNotification>();
    return instance;
}

void ElementsAddToSeatNotification::Notify(const std::shared_ptr<Seat>& seat,
                                           const std::vector<std::shared_ptr<Element>>& elements, int32_t playerId) {
    if (!seat || elements.empty() || !seat->Model() || !seat->Model()->Connection()) return;
    std::vector<uint8_t> faces;
    faces.reserve(elements.size());
    // A missing element or state still adds a face, 0, so there are as many faces as elements; the
    // receiver rejects a message whose ids and faces differ in number.
    for (const auto& element : elements)
        faces.push_back(element && element->State() ? element->State()->BottomFace() : uint8_t{0});
    RoomTable data;
    data.Set(ParameterCode::Seats, RoomValue(int32_t{seat->PositionNo()}));
    data.Set(ParameterCode::GameElementId, RoomValue(NotificationValues::Ids(elements)));
    data.Set(ParameterCode::BottomFace, RoomValue(std::move(faces)));
    data.Set(ParameterCode::Player, RoomValue(int32_t{playerId}));
    NotificationValues::Send(seat->Model(), NotificationCode::ElementsAddToSeat, data, true, false);
}

void ElementsAddToSeatNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    Log::Debug("<color=yellow>Handle notify seat</color>");
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::ElementsAddToSeat, data);
    auto seat = NotificationValues::SeatAt(model, p.Required<int32_t>(ParameterCode::Seats));
    if (!seat) return;
    const int32_t playerId = p.Required<int32_t>(ParameterCode::Player);
    // Both sender rules are applied before the lists are read, so a refused message leaves faces
    // and hand as they were.
    if (!SenderPolicy::IsSender(NotificationCode::ElementsAddToSeat, sender.get(), playerId)) return;
    if (!SenderPolicy::FromSeatedOrHost(NotificationCode::ElementsAddToSeat, model, sender.get())) return;
    // A missing list comes back as null and ends in the logged error below.
    const auto* ids = p.Optional<std::vector<int32_t>>(ParameterCode::GameElementId);
    const auto* faces = p.Optional<std::vector<uint8_t>>(ParameterCode::BottomFace);
    Log::Debug("<color=yellow>Handle notify seat '{0}'</color>", seat->Color());
    // With three ids and two faces the third id would have no face, so the whole message is
    // dropped instead of being applied in part.
    if (!ids || !faces || ids->size() != faces->size()) {
        Log::Error("ElementsAddToSeatNotification failed. ids '{0}', faces {1}. Seat position '{2}'",
                   List(ids), List(faces), seat->PositionNo());
        return;
    }
    // Ids unknown to this model are skipped for the face only; the full id list still goes to the
    // seat and into the event.
    for (size_t i = 0; i < ids->size(); ++i) {
        auto element = ModelExtensions::ElementById(model, (*ids)[i]);
        if (element && element->State()) element->State()->SetBottomFace((*faces)[i]);
    }
    seat->AddElementsInternal(*ids);
    EventManager::Instance().Queue(std::make_shared<Model::Events::SeatHandUpdatedEvent>(seat));
    EventManager::Instance().Queue(
        std::make_shared<Model::Events::ElementsMovedToHandEvent>(std::make_pair(model->PlayerById(playerId), *ids)));
}

}  // namespace cv
