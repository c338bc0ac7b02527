/*
 * Builds the message, changes the local model and sends last. The two sides treat an unset
 * position or rotation differently: the message carries a default vector, while the local deck is
 * handed the optional itself.
 */
#include "commands/container/CreateDeckNotification.h"

#include "model/Model.h"
#include "model/players/Player.h"
#include "service/connection/GameConnection.h"
#include "service/connection/RoomTable.h"
#include "service/records/Vector3.h"

namespace cv {

namespace {
// An absent vector becomes a default Vector3, so the list always has three floats, in the order X,
// Y, Z.
std::vector<float> Floats(const std::optional<Vector3>& v) {
    Vector3 value = v.value_or(Vector3());
    return {value.X, value.Y, value.Z};
}
}  // namespace

void CreateDeckNotification::Notify(Model* model, int32_t temporaryId, int32_t validId,
                                    const std::vector<int32_t>& elements, const std::optional<Vector3>& position,
                                    const std::optional<Vector3>& rotation, uint8_t bottomFace,
                                    const std::shared_ptr<Player>& createdBy) {
    if (!model || !model->Connection()) return;
    // In the message 0 stands for no creator.
    int32_t creatorId = createdBy ? createdBy->Id() : 0;
    RoomTable data{{21, RoomValue(int32_t{creatorId})},
                   {60, RoomValue(elements)},
                   {50, RoomValue(bottomFace)},
                   {70, RoomValue(int32_t{temporaryId})},
                   {10, RoomValue(int32_t{validId})},
                   {30, RoomValue(Floats(position))},
                   {40, RoomValue(Floats(rotation))}};
    const auto& current = model->CurrentPlayer();
    // Both players must exist before the ids count: without a creator creatorId is 0, which a
    // current player with id 0 would otherwise match.
    if (current && createdBy && current->Id() == creatorId)
        model->ValidateLocalDeck(temporaryId, validId);
    else
        model->CreateLocalDeck(temporaryId, validId, elements, position, rotation, std::nullopt, bottomFace, createdBy);
    model->Connection()->Notify(Code, data, true, false);
}

}  // namespace cv
