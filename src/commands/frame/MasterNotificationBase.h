#pragma once
// The master-resolved request: a change that one client must decide for the whole table.
// The requester sends its request to every client (key 22 false, key 21 its player id);
// every client announces it (OnInitialRequest), the room's master decides
// (ResolveNotification) and answers with the request's own table (key 22 true, key 23 the
// decision) to the others, applying the answer itself at once. Every client applies an
// accepted answer (OnNotificationAccepted); only the requester learns of a rejection
// (OnNotificationRejected). On the loop-back connection the local player is the master and
// the whole exchange runs inside NotifyMaster.
//
// Peers are not trusted: an answer is applied only when its sender is the player this client
// marks as master, and a request whose requester key is not its sender is dropped by every
// client, so nobody can speak for the master or for another player. The wire is unchanged.
//
// The requester keeps its requests open until an answer closes them (OpenMasterRequests): when
// the master changes meanwhile, it sends them again to the new master, or resolves them itself
// when it became the master, so that none waits for good.
#include <cstdint>
#include <memory>

#include "commands/frame/INotificationHandler.h"

namespace cv {

class RoomTable;

class MasterNotificationBase : public INotificationHandler {
public:
    ~MasterNotificationBase() override;

    // The message code; the base fails with NotImplementedException, every message class
    // answers its own.
    uint8_t Notification() const override;
    void Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) override;

    // Runs on every client when a request arrives; empty here.
    virtual void OnInitialRequest(Model* model, const std::shared_ptr<Player>& sender, const RoomTable& data);
    // Runs on every client when the master accepted; empty here. `sender` is the requester
    // on the master and the master on every other client.
    virtual void OnNotificationAccepted(Model* model, const std::shared_ptr<Player>& sender, const RoomTable& data);
    // Runs on the requesting client when the master rejected; empty here.
    virtual void OnNotificationRejected(Model* model, const std::shared_ptr<Player>& sender, const RoomTable& data);
    // The master's decision; accepts here. A class that returns false answers later itself,
    // through NotifyResolvedByMaster.
    virtual bool ResolveNotification(Model* model, const std::shared_ptr<Player>& sender, const RoomTable& data);

    // Sends `data` as this client's request, reliably to every client including this one.
    // Nothing for empty data, without a model or without a connection.
    virtual void NotifyMaster(Model* model, RoomTable data);
    // On the master only: sends the answer reliably to the others and applies it here with
    // `sender` (the requester when called from Handle). Nothing for empty data, without a
    // model or a connection, or when this client is not the master.
    virtual void NotifyResolvedByMaster(Model* model, const std::shared_ptr<Player>& sender, RoomTable data,
                                        bool accepted);
    // Applies an answer: the accepted step here, the rejected step on the requester only.
    void HandleResolvedByMaster(Model* model, const std::shared_ptr<Player>& sender, const RoomTable& data);

protected:
    // The requesting player's id (key 21) of a request or answer; a missing key or another
    // type is a handling error.
    int32_t RequestingPlayer(const RoomTable& data) const;
    // The requester is this client's player: it made its change when it ran its command.
    static bool RequestedHere(const Model* model, int32_t requester);
};

}  // namespace cv
