#pragma once
#include <memory>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Deck;

// A deck's new order (code 30, reliable, to the others): {10: the deck, 60: its whole member
// list, only when not empty}. The order is drawn once, by the shuffling client; a receiver
// takes the list as it comes and queues "Model.Deck.Shuffled" (also without a list).
class ShuffleDeckNotification : public INotificationHandler {
public:
    static const std::shared_ptr<ShuffleDeckNotification>& Instance();

    // Nothing for a null deck, or a deck whose model has no connection.
    void Notify(const std::shared_ptr<Deck>& deck);

    uint8_t Notification() const override { return Byte(NotificationCode::DeckShuffled); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
