/*
 * Runs a request-and-answer exchange in which the room's master decides on a change before the
 * clients apply it. NotifyMaster stamps the request with its requester, records it as open and
 * sends it. Handle passes a request to OnInitialRequest, and on the master to ResolveNotification,
 * whose consent triggers the answer. An answer reaches HandleResolvedByMaster, which closes the
 * open request and calls the accepted or rejected hook. Subclasses supply the message code and the
 * hooks.
 */
#include "commands/frame/MasterNotificationBase.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/OpenMasterRequests.h"
#include "commands/frame/ParameterCode.h"
#include "commands/frame/SenderPolicy.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "service/connection/RoomTable.h"

namespace cv {

namespace {
// A missing model or current player counts as not being master, so callers need no null checks of
// their own.
bool CurrentIsMaster(const Model* model) { return model && model->CurrentPlayer() && model->CurrentPlayer()->IsMaster(); }
}  // namespace

// NotifyMaster hands this object's address to the open requests; it has to be withdrawn before the
// object is gone.
MasterNotificationBase::~MasterNotificationBase() { OpenMasterRequests::Instance().Forget(this); }

uint8_t MasterNotificationBase::Notification() const {
    // The code is read whenever a message is sent, received or resolved, so a subclass without its
    // own override throws at its first use.
    throw NotImplementedException("Notification code should be overriden.");
}

void MasterNotificationBase::OnInitialRequest(Model*, const std::shared_ptr<Player>&, const RoomTable&) {}
void MasterNotificationBase::OnNotificationAccepted(Model*, const std::shared_ptr<Player>&, const RoomTable&) {}
void MasterNotificationBase::OnNotificationRejected(Model*, const std::shared_ptr<Player>&, const RoomTable&) {}
// By default the master accepts each request. When an override returns false, Handle sends no
// answer at all; that is not the same as a rejection, which needs NotifyResolvedByMaster with
// accepted set to false.
bool MasterNotificationBase::ResolveNotification(Model*, const std::shared_ptr<Player>&, const RoomTable&) {
    return true;
}

int32_t MasterNotificationBase::RequestingPlayer(const RoomTable& data) const {
    return NotificationParameters(static_cast<NotificationCode>(Notification()), &data)
        .Required<int32_t>(ParameterCode::RequestingPlayer);
}

bool MasterNotificationBase::RequestedHere(const Model* model, int32_t requester) {
    auto player = model ? model->PlayerById(requester) : nullptr;
    // The null test comes first because an unknown requester and a missing current player would
    // otherwise compare equal.
    return player && player == model->CurrentPlayer();
}

void MasterNotificationBase::NotifyMaster(Model* model, RoomTable data) {
    // Emptiness is tested before the two keys are added, since afterwards the table would never be
    // empty. The table is a by-value copy, so the caller's own stays unchanged.
    if (data.Empty() || !model || !model->Connection()) return;
    const int32_t requester = NotificationValues::CurrentPlayerId(model);
    data.Set(ParameterCode::ResolvedByMaster, RoomValue(false));
    data.Set(ParameterCode::RequestingPlayer, RoomValue(requester));
    Log::Debug("MNB NotifyMaster: HandleResolvedByMaster , player '{0}'.", requester);
    // Open before it leaves: on the loop-back the answer arrives inside the send.
    OpenMasterRequests::Instance().Open(this, model, data, OpenMasterRequests::MasterId(*model));
    NotificationValues::Send(model, static_cast<NotificationCode>(Notification()), data, true, true);
}

void MasterNotificationBase::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    Log::Debug("MNB (all clients): Handle...");
    if (!model || !sender || !data || data->Empty()) return;
    const auto code = static_cast<NotificationCode>(Notification());
    const NotificationParameters p(code, data);
    const int32_t requester = p.Required<int32_t>(ParameterCode::RequestingPlayer);
    const bool answer = p.Required<bool>(ParameterCode::ResolvedByMaster);
    Log::Debug("MNB (all clients): Handle, Is Master Response '{0}', reqoested by '{1}', current player '{2}'.", answer,
               requester, CurrentIsMaster(model));
    if (answer) {
        // Only the master decides: an answer from anybody else would let any peer accept
        // changes in the whole table's name.
        if (!SenderPolicy::FromMaster(code, sender.get())) return;
        HandleResolvedByMaster(model, sender, *data);
        return;
    }
    // A request speaks for its requester; one that names another player is nobody's.
    if (!SenderPolicy::IsSender(code, sender.get(), requester)) return;
    // This hook runs on each client that receives the request, before any decision, so it must not
    // assume that the change will be accepted.
    OnInitialRequest(model, sender, *data);
    if (CurrentIsMaster(model) && ResolveNotification(model, sender, *data))
        NotifyResolvedByMaster(model, sender, *data, true);
}

void MasterNotificationBase::NotifyResolvedByMaster(Model* model, const std::shared_ptr<Player>& sender, RoomTable data,
                                                    bool accepted) {
    // Mastership is tested again here, so a call made after the role has moved to another player
    // sends nothing.
    if (data.Empty() || !model || !model->Connection() || !CurrentIsMaster(model)) return;
    data.Set(ParameterCode::ResolvedByMaster, RoomValue(true));
    data.Set(ParameterCode::AcceptedByMaster, RoomValue(accepted));
    NotificationValues::Send(model, static_cast<NotificationCode>(Notification()), data, true, false);
    // The answer is sent to the others only, so the master applies it by this direct call. Here
    // the sender is whoever made the request, while on the other clients it is the master; hooks
    // that need the requester should read it from the data.
    HandleResolvedByMaster(model, sender, data);
}

void MasterNotificationBase::HandleResolvedByMaster(Model* model, const std::shared_ptr<Player>& sender,
                                                    const RoomTable& data) {
    const NotificationParameters p(static_cast<NotificationCode>(Notification()), &data);
    const int32_t requester = p.Required<int32_t>(ParameterCode::RequestingPlayer);
    const bool* accepted = p.Optional<bool>(ParameterCode::AcceptedByMaster);
    // An answer without the accepted key counts as a rejection.
    const bool isAccepted = accepted && *accepted;
    Log::Debug("MNB (all clients) (requested by '{0}'): HandleResolvedByMaster , accepted '{1}'.", requester, isAccepted);
    // Closing comes before the hooks, so a new request that a hook opens cannot be closed by this
    // answer.
    OpenMasterRequests::Instance().Close(Notification(), data);
    if (isAccepted) {
        OnNotificationAccepted(model, sender, data);
    } else if (model && model->CurrentPlayer() && model->CurrentPlayer()->Id() == requester) {
        OnNotificationRejected(model, sender, data);
    }
}

}  // namespace cv
