/*
 * Packs a deck's state into a room message that asks for the deck to be created. Notify reads the
 * state, adds who is asking and sends it over the model's connection; a single shared instance
 * serves all callers.
 */
#include "commands/MasterCreateDeckNotification.h"

#include <vector>

#include "model/Deck.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/Player.h"
#include "service/GameConnection.h"
#include "service/RoomTable.h"
#include "service/Vector3.h"

namespace cv {

namespace {
// Fixes the order as X, Y, Z, so (1, 2, 0.5) is sent as the list 1, 2, 0.5.
RoomValue Floats(const Vector3& v) { return RoomValue(std::vector<float>{v.X, v.Y, v.Z}); }
}  // namespace

MasterCreateDeckNotification& MasterCreateDeckNotification::Instance() {
    // Built on the first call and kept until the program ends.
    static MasterCreateDeckNotification instance;
    return instance;
}

void MasterCreateDeckNotification::Notify(const std::shared_ptr<Deck>& deck) {
    if (!deck || !deck->Model() || !deck->Model()->Connection()) return;
    Model* model = deck->Model();
    const auto& state = *deck->DeckState();
    RoomTable data;
    data.Set(DeckElementsKey, RoomValue(state.Elements()));
    data.Set(BottomFaceKey, RoomValue(state.BottomFace()));
    data.Set(ElementKey, RoomValue(int32_t{deck->Id()}));
    data.Set(PositionKey, Floats(state.Position()));
    data.Set(RotationKey, Floats(state.Rotation()));
    data.Set(ScaleKey, Floats(state.Scale()));
    // With no current player the request is sent under id 0.
    int32_t requester = model->CurrentPlayer() ? model->CurrentPlayer()->Id() : 0;
    // False marks this message as the request, not as the master's resolved answer.
    data.Set(ResolvedByMasterKey, RoomValue(false));
    data.Set(RequestingPlayerKey, RoomValue(int32_t{requester}));
    Log::Debug("MNB NotifyMaster: HandleResolvedByMaster , player '{0}'.", requester);
    model->Connection()->Notify(Code, data, true, true);
}

}  // namespace cv
