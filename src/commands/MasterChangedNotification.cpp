/*
 * Sends and applies the announcement of which player is master. Notify puts the id into a room
 * message; Apply checks the sender and moves the master flag in the model.
 */
#include "commands/MasterChangedNotification.h"

#include "base/Log.h"
#include "model/Model.h"
#include "model/Player.h"
#include "service/GameConnection.h"
#include "service/RoomTable.h"

namespace cv {

MasterChangedNotification& MasterChangedNotification::Instance() {
    static MasterChangedNotification instance;
    return instance;
}

void MasterChangedNotification::Notify(Model* model, int32_t masterId) {
    if (!model || !model->Connection()) return;
    model->Connection()->Notify(Code, RoomTable{{PlayerKey, RoomValue(int32_t{masterId})}}, true, true);
}

// Returns whether the announcement was accepted, not whether a master was found.
bool MasterChangedNotification::Apply(Model* model, const Player* sender, int32_t masterId) {
    if (!model || !sender) return false;
    // A player may announce only themselves: id 5 sent by player 3 is ignored. Id 0 is accepted
    // from any sender.
    if (masterId != 0 && sender->Id() != masterId) {
        Log::Warn("MasterChangedNotification: ignored an announcement of player {0} sent by {1}", masterId,
                  sender->ToString());
        return false;
    }
    // Clearing all flags first leaves at most one master; an unknown id leaves none.
    for (const auto& player : model->Players()) player->SetIsMaster(false);
    auto master = model->PlayerById(masterId);
    Log::Debug("<color=orange>MasterChangedNotification: newMasterId {0}, newmaster {1} </color>", masterId,
               master ? master->ToString() : std::string());
    if (master) {
        master->SetIsMaster(true);
        model->UpdateTurnControl();
    }
    return true;
}

}  // namespace cv
