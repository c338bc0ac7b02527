#pragma once
#include <cstdint>
#include <memory>

namespace cv {

class Deck;

// The master-resolved deck creation (room message code 43): the request for a deck made on
// this client under a temporary id, sent reliably to every player, this client included.
class MasterCreateDeckNotification {
public:
    static constexpr uint8_t Code = 43;
    // Parameter keys.
    static constexpr uint8_t ElementKey = 10;
    static constexpr uint8_t RequestingPlayerKey = 21;
    static constexpr uint8_t ResolvedByMasterKey = 22;
    static constexpr uint8_t PositionKey = 30;
    static constexpr uint8_t RotationKey = 40;
    static constexpr uint8_t ScaleKey = 45;
    static constexpr uint8_t BottomFaceKey = 50;
    static constexpr uint8_t DeckElementsKey = 60;

    static MasterCreateDeckNotification& Instance();

    // Sends {60: the deck's child ids, 50: its bottom face, 10: its temporary id, 30, 40, 45:
    // position, rotation and scale as three floats, 22: false, 21: the current player's id}.
    // Nothing for a null deck, without a model or without a connection.
    void Notify(const std::shared_ptr<Deck>& deck);
};

}  // namespace cv
