#include "commands/seat/MasterChangedNotification.h"

#include "base/Log.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/OpenMasterRequests.h"
#include "commands/frame/SenderPolicy.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "service/connection/RoomTable.h"

namespace cv {

static_assert(MasterChangedNotification::Code == Byte(NotificationCode::MasterChanged));

const std::shared_ptr<MasterChangedNotification>& MasterChangedNotification::Instance() {
    static const auto instance = std::make_shared<MasterChangedNotification>();
    return instance;
}

void MasterChangedNotification::Notify(Model* model, int32_t masterId) {
    NotificationValues::Send(model, NotificationCode::MasterChanged,
                             RoomTable{{PlayerKey, RoomValue(int32_t{masterId})}}, true, true);
}

void MasterChangedNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !sender || !data || data->Empty()) return;
    const NotificationParameters p(NotificationCode::MasterChanged, data);
    Apply(model, sender.get(), p.Required<int32_t>(PlayerKey));
}

bool MasterChangedNotification::Apply(Model* model, const Player* sender, int32_t masterId) {
    if (!model || !sender) return false;
    if (masterId == 0) {
        if (!SenderPolicy::FromMaster(NotificationCode::MasterChanged, sender)) return false;
    } else if (!SenderPolicy::IsSender(NotificationCode::MasterChanged, sender, masterId)) {
        return false;
    } else if (!model->ElectsMaster(*sender, false)) {
        // Every client runs the same election on the same list: an honest announcement is the
        // member this list elects, and one made before the election gives it the role is not.
        Log::Warn("Room message {0} from {1} dropped: the election does not give it the master role",
                  NotificationCode::MasterChanged, sender->ToString());
        return false;
    }
    for (const auto& player : model->Players()) player->SetIsMaster(false);
    auto master = model->PlayerById(masterId);
    Log::Debug("<color=orange>MasterChangedNotification: newMasterId {0}, newmaster {1} </color>", masterId,
               master ? master->ToString() : std::string());
    if (master) {
        master->SetIsMaster(true);
        model->UpdateTurnControl();
        // What this client asked of the master before goes to the new one now.
        OpenMasterRequests::Instance().MasterChanged(model);
    }
    return true;
}

}  // namespace cv
