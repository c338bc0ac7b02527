/*
 * Decides whether a received room message may take effect, from the sender's id, its master mark,
 * the model's host and seats, and the table settings. Each public check first refuses a null
 * sender, because the helpers below dereference it, then tests the rights that suffice, and ends
 * in a logged refusal. MayRemovePlayers alone refuses silently. Nothing here changes the model, so
 * a handler must call its check before it applies the message.
 */
#include "commands/frame/SenderPolicy.h"

#include "base/Log.h"
#include "commands/frame/NotificationValues.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"

namespace cv {

namespace {
// Returns false in every case, so a check can log and refuse in one return statement. A null
// sender is accepted and logged as an unknown actor.
bool Drop(NotificationCode code, const Player* sender, std::string_view reason) {
    Log::Warn("Room message {0} from {1} dropped: {2}", code, sender ? sender->ToString() : std::string("an unknown actor"),
              reason);
    return false;
}

// Needs a non-null sender. Ids of 0 or below never count as host, so a host id of 0 does not match
// a player whose id is 0.
bool IsHost(const Model* model, const Player* sender) {
    return model && model->HostUserId() && sender->Id() > 0 && *model->HostUserId() == sender->Id();
}

// Needs a non-null sender; null seats are skipped, and without a model nobody is seated.
bool IsSeated(const Model* model, const Player* sender) {
    if (model)
        for (const auto& seat : model->Seats())
            if (seat && seat->PlayerId() == sender->Id()) return true;
    return false;
}

// Null when the model, its setup or the settings are missing, which callers treat as a permission
// not granted. The pointer does not own the settings, so use it only within the check.
const GameTableSettings* TableSettings(const Model* model) {
    auto setup = model ? model->Setup() : nullptr;
    return setup ? setup->TableSettings.get() : nullptr;
}
}  // namespace

bool SenderPolicy::IsSender(NotificationCode code, const Player* sender, int64_t playerId) {
    if (!sender) return Drop(code, sender, "the sender is not a player of the table");
    if (sender->Id() != playerId) return Drop(code, sender, Format("it names player {0}", playerId));
    return true;
}

bool SenderPolicy::FromMaster(NotificationCode code, const Player* sender) {
    if (!sender) return Drop(code, sender, "the sender is not a player of the table");
    if (!sender->IsMaster()) return Drop(code, sender, "the sender is not the room's master");
    return true;
}

bool SenderPolicy::FromHost(NotificationCode code, const Model* model, const Player* sender) {
    if (!sender) return Drop(code, sender, "the sender is not a player of the table");
    if (!IsHost(model, sender)) return Drop(code, sender, "the sender is not the table's host");
    return true;
}

// A seat without a player matches no sender, which leaves only the host.
bool SenderPolicy::FromSeatPlayerOrHost(NotificationCode code, const Model* model, const Player* sender,
                                        const Seat& seat) {
    if (!sender) return Drop(code, sender, "the sender is not a player of the table");
    if (seat.PlayerId() == sender->Id() || IsHost(model, sender)) return true;
    return Drop(code, sender, Format("it is neither the player of seat {0} nor the table's host", seat.PositionNo()));
}

bool SenderPolicy::FromSeatedOrHost(NotificationCode code, const Model* model, const Player* sender) {
    if (!sender) return Drop(code, sender, "the sender is not a player of the table");
    if (IsSeated(model, sender) || IsHost(model, sender)) return true;
    return Drop(code, sender, "the sender holds no seat and is not the table's host");
}

// The setting or the demo game lifts the restriction for seated players only; a spectator is
// refused either way. Mode Demo does not count here, unlike in FromTurnManager.
bool SenderPolicy::FromPartyManager(NotificationCode code, const Model* model, const Player* sender) {
    if (!sender) return Drop(code, sender, "the sender is not a player of the table");
    if (IsHost(model, sender)) return true;
    const auto* settings = TableSettings(model);
    const bool allowed =
        (settings && settings->AllowManageParty) || (model && model->Mode() == ModelMode::DemoGame);
    if (allowed && IsSeated(model, sender)) return true;
    return Drop(code, sender, "the sender may not manage the party");
}

// Who holds the turn is not looked at here, so a caller that also accepts the turn's holder has to
// test that separately.
bool SenderPolicy::FromTurnManager(NotificationCode code, const Model* model, const Player* sender) {
    if (!sender) return Drop(code, sender, "the sender is not a player of the table");
    if (IsHost(model, sender)) return true;
    const auto* settings = TableSettings(model);
    const bool demo = model && (model->Mode() == ModelMode::Demo || model->Mode() == ModelMode::DemoGame);
    const bool allowed = (settings && settings->AllowManageTurnbased) || demo;
    if (allowed && IsSeated(model, sender)) return true;
    return Drop(code, sender, "the sender neither held the turn nor may manage turns");
}

// The tests run in the order held, selected, in hand, locked, and the first that fails gives the
// logged reason. An element held by player 7 passes the first test for sender 7 and is refused for
// sender 8.
bool SenderPolicy::MayChange(NotificationCode code, const Model* model, const Player* sender, const Element& element,
                             ElementRights rights) {
    if (!sender) return Drop(code, sender, "the sender is not a player of the table");
    auto leftAlone = [&](const std::string& why) {
        Log::Warn("Room message {0} from {1}: element '{2}' left alone: {3}", code, sender->ToString(), element.Id(), why);
        return false;
    };
    if (const auto& holder = element.ControlledBy(); holder && *holder != sender->Id())
        return leftAlone(Format("it is held by player {0}", *holder));
    // Skipped when the caller passes Selection = false; an element nobody has selected passes.
    if (const auto& selector = element.SelectedBy(); rights.Selection && selector && *selector != sender->Id())
        return leftAlone(Format("it is selected by player {0}", *selector));
    // The state names a seat, not a player, so the seat is resolved to whoever sits there now. An
    // element at a seat that is not found or has no player is not blocked by this test.
    const auto state = element.State();
    if (state && state->Seat()) {
        auto seat = NotificationValues::SeatAt(model, *state->Seat());
        if (seat && seat->PlayerId() && *seat->PlayerId() != sender->Id())
            return leftAlone(Format("it is in the hand of player {0}", *seat->PlayerId()));
    }
    // Applies to everyone, including the player who holds the element, but only when the caller
    // asks for it.
    if (rights.Lock && state && state->Locked()) return leftAlone("it is locked");
    return true;
}

// A demo game lets even an unseated sender through. In mode Game the setting and a seat are both
// needed, and in other modes only the host passes.
bool SenderPolicy::MayRemovePlayers(const Model* model, const Player* sender) {
    if (!model || !sender) return false;
    if (IsHost(model, sender) || model->Mode() == ModelMode::DemoGame) return true;
    const auto* settings = TableSettings(model);
    return model->Mode() == ModelMode::Game && settings && settings->AllowManagePlayers && IsSeated(model, sender);
}

}  // namespace cv
