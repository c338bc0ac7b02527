#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/INotificationHandler.h"

namespace cv {

class Element;

// The added-element message (room message code 6, reliable, to the other players): an
// element or deck just made on this client, with what the others need to make it too.
class AddElementNotification : public INotificationHandler {
public:
    static constexpr uint8_t Code = 6;
    // Parameter keys.
    static constexpr uint8_t ElementKey = 10;
    static constexpr uint8_t PositionKey = 30;
    static constexpr uint8_t RotationKey = 40;
    static constexpr uint8_t ScaleKey = 45;
    static constexpr uint8_t BottomFaceKey = 50;
    static constexpr uint8_t DeckElementsKey = 60;
    static constexpr uint8_t GameElementIdKey = 70;
    static constexpr uint8_t GameElementTypeKey = 71;

    static const std::shared_ptr<AddElementNotification>& Instance();

    // Announces the element: {10: id, 70: content element id (64-bit), 71: type, 30, 40, 45:
    // position, rotation and scale as three floats}, a deck also {60: its child ids, 50: its
    // bottom face}. Nothing for null, without a model or connection, or for a kind that is
    // not made during play (only cards, tiles, tokens, boards, game pieces, dice, counters
    // and decks are).
    static void Notify(const std::shared_ptr<Element>& element);

    uint8_t Notification() const override { return Code; }
    // Makes the announced element under its id (loaded through the web API) or the announced
    // deck from the cards named (with the sender as initiator), without announcing it again;
    // other kinds are ignored. A vector that is not three floats is left out. A message
    // without its id, content element id, type or a deck's bottom face, or with values of
    // another type, is a handling error.
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
