/*
 * Sends a deck's whole description, its children, face, id and pose, to the other players in one
 * message. It talks to the connection directly instead of going through NotificationValues::Send,
 * which is why it checks model and connection itself.
 */
#include "commands/container/RequestCreateDeckNotification.h"

#include "model/containers/Deck.h"
#include "model/Model.h"
#include "service/connection/GameConnection.h"
#include "service/connection/RoomTable.h"
#include "service/records/Vector3.h"

namespace cv {

void RequestCreateDeckNotification::Notify(const std::shared_ptr<Element>& element) {
    // The cast yields null both for a null element and for one that is not a deck, so one test
    // covers the two.
    auto deck = std::dynamic_pointer_cast<Deck>(element);
    if (!deck || !deck->Model() || !deck->Model()->Connection()) return;
    const auto& state = *deck->DeckState();
    const Vector3& p = state.Position();
    const Vector3& r = state.Rotation();
    RoomTable data{{60, RoomValue(state.Elements())},
                   {50, RoomValue(state.BottomFace())},
                   {10, RoomValue(int32_t{deck->Id()})},
                   {30, RoomValue(std::vector<float>{p.X, p.Y, p.Z})},
                   {40, RoomValue(std::vector<float>{r.X, r.Y, r.Z})}};
    deck->Model()->Connection()->Notify(Code, data, true, false);
}

}  // namespace cv
