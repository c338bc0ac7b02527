#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "service/connection/ConnectionState.h"
#include "service/connection/RoomTable.h"

namespace cv {

// The connection of a table's model to the other players of the table: sends room messages
// (Notify), is pumped once per model step (Service), holds the state the rest of the system
// watches, holds back and releases received messages (Stop, Start) and publishes the local
// player's properties to the room.
//
// Connections are shared objects: make them with Make<T>(...), so that a state set while
// constructing is announced once the object is shared.
class GameConnection : public std::enable_shared_from_this<GameConnection> {
public:
    virtual ~GameConnection() = default;
    GameConnection(const GameConnection&) = delete;
    GameConnection& operator=(const GameConnection&) = delete;

    template <class T, class... Args>
    static std::shared_ptr<T> Make(Args&&... args) {
        std::shared_ptr<T> connection(new T(std::forward<Args>(args)...));
        connection->AnnouncePendingState();
        return connection;
    }

    // Ends the connection for good (runs Close).
    virtual void Dispose() { Close(); }
    // The local player's actor number in the room, or none.
    virtual std::optional<int32_t> PlayerNetworkId() const { return std::nullopt; }
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Close() = 0;
    // User id of the player who leads the scoring of a finished party; -1 when none.
    virtual int32_t GetScoringMasterId() = 0;
    virtual void ClearScoringMaster() = 0;
    // Whether the room's state changed while this client was away.
    virtual bool IsRoomStateChanged() = 0;
    virtual void SyncPlayerProperties() = 0;
    // Sends one room message: code 1 to 99, the parameter table keyed by parameter bytes;
    // `reliable` for ordered, certain delivery; `sendAll` to hand it to this client too.
    virtual void Notify(uint8_t code, const RoomTable& data, bool reliable, bool sendAll) = 0;
    // Whether one message of that code and table stays within what the room server relays;
    // a message that does not is dropped on the way, so a large one goes in parts. Without a
    // room (the loop-back) every message fits.
    virtual bool Fits(uint8_t code, const RoomTable& data) const {
        (void)code;
        (void)data;
        return true;
    }
    virtual void Service() = 0;

    ConnectionState State() const { return _state; }
    // A change is logged and queues "GameConnection.State.Changed"; the same value again
    // does nothing.
    virtual void SetState(ConnectionState value);

protected:
    GameConnection() = default;

    // Queues "GameConnection.State.Changed" with this connection.
    void QueueStateChanged();
    // Dispatches "GameConnection.State.Changed" with this connection at once.
    void RaiseStateChanged();

private:
    void AnnouncePendingState();

    ConnectionState _state = ConnectionState::Uninitialized;
    bool _announcePending = false;
};

}  // namespace cv
