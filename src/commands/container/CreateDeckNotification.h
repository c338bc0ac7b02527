#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace cv {

class Model;
class Player;
struct Vector3;

// The direct deck creation (room message code 42, reliable, to the other players): a deck
// whose persistent id is known, applied on this client first.
class CreateDeckNotification {
public:
    static constexpr uint8_t Code = 42;

    // Nothing without a model or a connection. Otherwise applies the deck here (the creator's
    // client validates its local deck, any other makes it) and sends {21: the creator's id,
    // 60: the card ids, 50: the bottom face, 70: the temporary id, 10: the persistent id,
    // 30, 40: position and rotation as three floats}.
    static void Notify(Model* model, int32_t temporaryId, int32_t validId, const std::vector<int32_t>& elements,
                       const std::optional<Vector3>& position, const std::optional<Vector3>& rotation,
                       uint8_t bottomFace, const std::shared_ptr<Player>& createdBy);
};

}  // namespace cv
