#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/frame/INotificationHandler.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Deck;

// Cards put on a deck (code 32, reliable, to the others): {10: the deck, 60: the ids added,
// in the order added, 50: the deck's bottom face at the sender, 69: under the stack}. A
// receiver places the ids by the sender's bottom face, skipping ids its deck already holds
// (so no id is ever listed twice), gives the named cards the deck and the sender's face and
// queues "Model.Deck.Pushed".
class PushToDeckNotification : public INotificationHandler {
public:
    static const std::shared_ptr<PushToDeckNotification>& Instance();

    // Raises "Model.Deck.Pushed" and sends; nothing at all for a null deck or no ids.
    void Notify(const std::shared_ptr<Deck>& deck, const std::vector<int32_t>& ids, bool toBack);

    uint8_t Notification() const override { return Byte(NotificationCode::DeckPush); }
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;
};

}  // namespace cv
