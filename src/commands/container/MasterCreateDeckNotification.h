#pragma once
// A deck made during play, settled by the room's master (code 43, master-resolved): the
// requester stacks cards into a deck under a temporary (negative) id at once and asks; the
// master refuses when a card is held by another pending request, by another player's control
// or by another deck, and otherwise marks the cards, gets the permanent id (from the web API,
// by counting in the demo), answers and saves the new deck. On acceptance the requester's
// deck and cards take the permanent id and every other client builds the same deck under it;
// on refusal the requester removes its temporary deck and its cards come back to the table.
//
// Request: {60: the deck's member ids, 50: bottom face, 10: temporary id, 30, 40, 45:
// position, rotation and scale as three floats} plus the protocol's keys 21 and 22; the
// answer is that table with 22 and 23 set and, when accepted, 70: the permanent id. A vector
// that is absent or not exactly three floats counts as none.
#include <cstdint>
#include <memory>

#include "commands/frame/MasterNotificationBase.h"
#include "commands/frame/NotificationCode.h"

namespace cv {

class Deck;

class MasterCreateDeckNotification : public MasterNotificationBase {
public:
    static const std::shared_ptr<MasterCreateDeckNotification>& Instance();

    // Asks the master to accept a deck made here; nothing for a null deck, without a model or
    // without a connection.
    void Notify(const std::shared_ptr<Deck>& deck);
    // The master's answer to `requester`'s request `data`; nothing unless this client is the
    // master.
    void SendMasterResponse(Model* model, const std::shared_ptr<Player>& requester, const RoomTable& data,
                            bool accepted);

    uint8_t Notification() const override { return Byte(NotificationCode::MasterCreateDeck); }
    // Always false: the master answers through SendMasterResponse, at once for a refusal and
    // once the permanent id is known otherwise.
    bool ResolveNotification(Model* model, const std::shared_ptr<Player>& sender, const RoomTable& data) override;
    void OnNotificationAccepted(Model* model, const std::shared_ptr<Player>& sender, const RoomTable& data) override;
    void OnNotificationRejected(Model* model, const std::shared_ptr<Player>& sender, const RoomTable& data) override;
};

}  // namespace cv
