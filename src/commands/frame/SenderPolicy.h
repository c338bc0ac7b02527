#pragma once
// Who may send a received room message. Peers are not trusted: a message whose player key
// names someone other than its sender, or a table-wide change or answer that does not come
// from the room's master or the table's host, is dropped with a logged reason. Honest peers
// always pass (they put their own id in the player key), and the wire format is unchanged.
//
//   if (!SenderPolicy::IsSender(NotificationCode::ElementDropped, sender.get(), playerId)) return;
//   if (!SenderPolicy::FromMaster(NotificationCode::CounterValueChanged, sender.get())) return;
//   if (!SenderPolicy::FromHost(NotificationCode::PlayerPromoteToHost, model, sender.get())) return;
//   if (!SenderPolicy::MayChange(NotificationCode::ElementFlipped, model, sender.get(), *element, {.Lock = true})) return;
//
// Each check returns false, after a warning naming the code and the reason, when the message
// must be dropped.
#include <cstdint>

#include "commands/frame/NotificationCode.h"

namespace cv {

class Element;
class Model;
class Player;
class Seat;

// What a local command checks of an element before it changes it, and so what a received
// message that changes the element must pass for its sender (SenderPolicy::MayChange). The
// control (an element another player holds) and the hand (an element in another player's
// hand) always count.
struct ElementRights {
    bool Selection = true;  // an element another player has selected is not the sender's
    bool Lock = false;      // a locked element does not change
};

class SenderPolicy {
public:
    // The player key (`playerId`) must name the sender.
    static bool IsSender(NotificationCode code, const Player* sender, int64_t playerId);
    // The sender must be the player this client marks as the room's master.
    static bool FromMaster(NotificationCode code, const Player* sender);
    // The sender must be the table's host (the model's host user).
    static bool FromHost(NotificationCode code, const Model* model, const Player* sender);
    // The sender must be the player seated at `seat`, or the table's host.
    static bool FromSeatPlayerOrHost(NotificationCode code, const Model* model, const Player* sender, const Seat& seat);
    // The sender must hold a seat of the table, or be the table's host.
    static bool FromSeatedOrHost(NotificationCode code, const Model* model, const Player* sender);
    // The sender must be allowed to manage the party: the table's host, a seated player while
    // the table settings allow managing the party, or any seated player of a demo game.
    static bool FromPartyManager(NotificationCode code, const Model* model, const Player* sender);
    // The sender must be allowed to manage turns: the table's host, or a seated player while
    // the table settings allow managing turns or the table is a demo.
    static bool FromTurnManager(NotificationCode code, const Model* model, const Player* sender);
    // The sender may change `element` as the local command may: the element is neither held
    // by nor in the hand of another player and, as `rights` asks, neither selected by another
    // player nor locked. A refused element is left alone, with a warning that names it.
    static bool MayChange(NotificationCode code, const Model* model, const Player* sender, const Element& element,
                          ElementRights rights = {});
    // Whether the sender may take another player off its seat (and free what it holds): the
    // table's host, anybody at a demo game, or a seated player while the table settings let
    // players manage players. Logs nothing: callers that refuse say why.
    static bool MayRemovePlayers(const Model* model, const Player* sender);
};

}  // namespace cv
