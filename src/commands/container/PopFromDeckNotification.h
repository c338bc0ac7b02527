#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Deck;

// Cards taken off a deck (code 31, reliable, to the others): {10: the deck, 60: the ids
// taken, outermost first, 30: the deck's position at the sender}. A receiver moves its deck
// to that position, removes the ids from the member list by value (so a pop whose cards are
// already gone changes no list), lays the named cards at the deck with its pose and face and
// queues "Model.Deck.Pop".
class PopFromDeckNotification : public INotificationHandler {
public:
    static const std::shared_ptr<PopFromDeckNotification>& Instance();

    // Raises "Model.Deck.Pop" and sends; nothing at all for a null deck or no ids.
    void Notify(const std::shared_ptr<Deck>& deck, const std::vector<int32_t>& ids);

    uint8_t Notification() const override { return Byte(NotificationCode::DeckPop); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
