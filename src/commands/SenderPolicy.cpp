/*
 * Decides whether a room message may be acted on, judging by who sent it. The three checks accept
 * the named player, the room's master or the table's host. A refusal is logged with its reason,
 * and the caller gets false.
 */
#include "commands/SenderPolicy.h"

#include "base/Log.h"
#include "model/Model.h"
#include "model/Player.h"

namespace cv {

namespace {
// Always returns false, so a check can log and refuse in one return statement.
bool Drop(NotificationCode code, const Player* sender, std::string_view reason) {
    Log::Warn("Room message {0} from {1} dropped: {2}", code, sender ? sender->ToString() : std::string("an unknown actor"),
              reason);
    return false;
}
}  // namespace

bool SenderPolicy::IsSender(NotificationCode code, const Player* sender, int64_t playerId) {
    // The null test comes first because the next check reads the sender's id.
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
    // A sender id of 0 or below is refused even if the stored host id has the same value.
    if (!model || !model->HostUserId() || sender->Id() <= 0 || *model->HostUserId() != sender->Id())
        return Drop(code, sender, "the sender is not the table's host");
    return true;
}

}  // namespace cv
