/*
 * Tracks requests in one process-wide list, from sending until an answer or a Forget removes them.
 * Open records which player each request went to, Close matches an incoming answer by notification
 * code and table contents, and MasterChanged compares the recorded master with the current one to
 * pick the entries that must be resolved or sent again. The list has no lock, so its callers must
 * share one thread.
 */
#include "commands/frame/OpenMasterRequests.h"

#include <algorithm>

#include "base/Log.h"
#include "commands/frame/MasterNotificationBase.h"
#include "commands/frame/ParameterCode.h"
#include "model/Model.h"
#include "model/players/Player.h"

namespace cv {

OpenMasterRequests& OpenMasterRequests::Instance() {
    // Never destroyed: the process-wide handlers forget their requests in their destructors,
    // whatever the order of destruction at exit.
    static auto* instance = new OpenMasterRequests();
    return *instance;
}

int32_t OpenMasterRequests::MasterId(const Model& model) {
    for (const auto& player : model.Players())
        if (player->IsMaster()) return player->Id();
    return 0;
}

// A subset test: each request key must be in the answer with an equal value, and extra answer keys
// are ignored. A request {20: 7, 25: 3} is answered by {20: 7, 25: 3, 23: true}, but not by {20:
// 7, 25: 4}. ResolvedByMaster is skipped, so it may differ or be absent. An empty request matches
// any answer.
bool OpenMasterRequests::Answers(const RoomTable& answer, const RoomTable& request) {
    return std::all_of(request.begin(), request.end(), [&](const RoomTable::Entry& entry) {
        if (entry.first == RoomKey(ParameterCode::ResolvedByMaster)) return true;
        const RoomValue* value = answer.Find(entry.first);
        return value && *value == entry.second;
    });
}

// Handler, model and table together identify a request. Opening an equal one keeps its serial, so
// MasterChanged can still find it while it iterates.
void OpenMasterRequests::Open(MasterNotificationBase* handler, const Model* model, const RoomTable& request,
                              int32_t master) {
    for (auto& open : _requests)
        if (open.Handler == handler && open.Owner == model && open.Table == request) {
            open.Master = master;
            return;
        }
    _requests.push_back({_nextSerial++, handler, model, request, master});
}

// Removes only the first match in list order; an answer that matches nothing changes nothing.
void OpenMasterRequests::Close(uint8_t code, const RoomTable& answer) {
    auto answered = std::find_if(_requests.begin(), _requests.end(), [&](const Request& open) {
        return open.Handler->Notification() == code && Answers(answer, open.Table);
    });
    if (answered != _requests.end()) _requests.erase(answered);
}

void OpenMasterRequests::MasterChanged(Model* model) {
    if (!model || !model->CurrentPlayer()) return;
    const int32_t master = MasterId(*model);
    // With no master marked, the entries keep their old master id, so a later call with a real
    // master still picks them up.
    if (master == 0) return;
    // A copy: resolving or sending again changes the list.
    const auto requests = _requests;
    for (const auto& open : requests) {
        if (open.Owner != model || open.Master == master) continue;
        // Handling an earlier entry may have closed or forgotten this one, so it is looked up
        // afresh by its serial.
        auto still = std::find_if(_requests.begin(), _requests.end(),
                                  [&](const Request& r) { return r.Serial == open.Serial; });
        if (still == _requests.end()) continue;
        // Written before the handler runs: the handler may change the list, which would invalidate
        // `still`, and a nested call then skips this entry.
        still->Master = master;
        RoomTable request = open.Table;
        if (master == model->CurrentPlayer()->Id()) {
            Log::Info("Master request {0}: this client became the master and resolves its own request",
                      int32_t{open.Handler->Notification()});
            open.Handler->Handle(model, model->CurrentPlayer(), &request);
        } else {
            Log::Info("Master request {0}: the master changed; the request goes to player {1}",
                      int32_t{open.Handler->Notification()}, master);
            open.Handler->NotifyMaster(model, std::move(request));
        }
    }
}

void OpenMasterRequests::Forget(const Model* model) {
    std::erase_if(_requests, [&](const Request& open) { return open.Owner == model; });
}

void OpenMasterRequests::Forget(const MasterNotificationBase* handler) {
    std::erase_if(_requests, [&](const Request& open) { return open.Handler == handler; });
}

}  // namespace cv
