#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/realtime/Room.h"
#include "platform/realtime/RoomClientState.h"
#include "service/connection/RoomTable.h"
#include "service/connection/RoomValue.h"

struct _ENetHost;
struct _ENetPeer;

namespace cv {

// Who receives a raised event.
enum class EventReceivers : uint8_t { Others = 0, All = 1 };

// The client of the room server (tools/roomd) over ENet: one connection with its state, its
// local member and its current room.
//
// Threads: every operation belongs to the main thread except SendAcknowledgements, which
// may run on another thread at the same time. The network is only touched under one lock.
// Events and state changes that arrive from the network are delivered inside Service(), on
// the thread that calls it; operations that change the state themselves (connect, join,
// leave, disconnect) report the change at once.
class RoomClient {
public:
    using StateChangedHandler = std::function<void(RoomClientState)>;

    // masterAddress: "host[:port]" of the server (an optional "scheme://" is ignored; the
    // port defaults to 5055).
    RoomClient(std::string masterAddress, std::string appId, std::string appVersion);
    virtual ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    const std::string& MasterAddress() const { return _masterAddress; }
    const std::string& AppId() const { return _appId; }
    const std::string& AppVersion() const { return _appVersion; }

    // Settings; change them before connecting.
    bool AutoJoinLobby() const { return _autoJoinLobby; }
    void SetAutoJoinLobby(bool v) { _autoJoinLobby = v; }
    // Packet-layer tuning of the hosted service; ENet keeps its own resend policy, so these
    // are only recorded.
    int32_t SentCountAllowance() const { return _sentCountAllowance; }
    void SetSentCountAllowance(int32_t v) { _sentCountAllowance = v; }
    int32_t QuickResendAttempts() const { return _quickResendAttempts; }
    void SetQuickResendAttempts(int32_t v) { _quickResendAttempts = v; }
    // Time after which an unanswering server counts as lost (0: ENet's default).
    void SetPeerTimeoutMilliseconds(uint32_t ms) { _peerTimeoutMs = ms; }
    // Time a join may wait for its answer before the client gives up and disconnects, so that
    // the connection's watchdog makes it again.
    void SetJoinTimeoutMilliseconds(uint32_t ms) { _joinTimeoutMs = ms; }

    RoomClientState State() const { return _state; }
    void AddStateChangedHandler(StateChangedHandler handler) { _stateHandlers.push_back(std::move(handler)); }

    // Connects to the master server; the region is passed on to the server. False when the
    // client is not idle or the address is unusable. A host name is resolved on a thread of
    // its own, never in the caller's frame; a failed resolution ends in Disconnected.
    bool ConnectToRegionMaster(const std::string& region);
    // Joins the named room, creating it when it does not exist yet. Allowed at the master
    // server (ConnectedToMasterServer or JoinedLobby).
    bool OpJoinOrCreateRoom(const std::string& roomName);
    bool OpLeaveRoom();
    // Raises a custom event (code below 200) in the current room.
    bool OpRaiseEvent(uint8_t code, const RoomValue& content, bool reliable, EventReceivers receivers);
    // Whether an event of that content stays within the largest packet the server relays (the
    // limit its authentication answer names; the protocol's default before that).
    bool EventFits(uint8_t code, const RoomValue& content) const;
    size_t MaxMessageBytes() const { return _maxMessageBytes; }
    // The member's session token at the web service, handed to the server when connecting, so
    // that a server that checks members knows whose client this is. Set it before connecting.
    void SetAuthToken(std::string token) { _authToken = std::move(token); }

    // The local member's nickname and properties. Set before joining they travel with the
    // join; set in a room they are shared with the room at once. A null value removes a key.
    const std::string& NickName() const { return _nickName; }
    void SetNickName(const std::string& name);
    const RoomTable& LocalProperties() const { return _localProperties; }
    void SetLocalProperties(const RoomTable& properties);
    // Changes room properties (in a room only); false outside a room.
    // With expected values, the room applies the set only while its properties still hold
    // them (a null value: the key is not there yet); otherwise it sends back what it holds,
    // so a claim that lost learns the winner. The local copy takes the set at once.
    bool SetRoomProperties(const RoomTable& properties, const RoomTable* expected = nullptr);

    bool InRoom() const { return _state == RoomClientState::Joined && _room.has_value(); }
    // The current room, or null outside one. Its property table is the client's own copy.
    Room* CurrentRoom() { return _room ? &*_room : nullptr; }
    const Room* CurrentRoom() const { return _room ? &*_room : nullptr; }
    // The local actor number in the current room, or none.
    std::optional<int32_t> LocalActorNumber() const { return _localActor; }
    const RoomMember* LocalMember() const;

    // Pumps the connection: sends what is queued, takes in what arrived and delivers it.
    void Service();
    // Sends pending acknowledgements and keeps the connection alive; delivers nothing
    // (what arrives is kept for the next Service). Safe on another thread.
    void SendAcknowledgements();
    // Ends the connection at once (nothing is delivered afterwards).
    void Disconnect();

protected:
    // Every event that arrives; the default hands it to HandleEvent.
    virtual void OnEvent(const RoomEvent& e) { HandleEvent(e); }
    // The client's own handling of an event: keeps the member list and the properties.
    void HandleEvent(const RoomEvent& e);
    // The client's debug output; the default writes it to the core's log.
    virtual void DebugReturn(RoomDebugLevel level, const std::string& message);

private:
    struct Incoming {
        enum class Kind { Connected, Disconnected, Packet } Type;
        std::vector<uint8_t> Bytes;
    };

    void SetState(RoomClientState state);
    bool Send(uint8_t opCode, RoomTable parameters, bool reliable = true);
    void DrainHostLocked();
    void Deliver(Incoming& item);
    void HandleResponse(uint8_t opCode, int16_t returnCode, const std::string& message, const RoomTable& params);
    void HandleJoinResponse(const RoomTable& params);
    void ApplyMemberInfo(int32_t actor, const RoomTable& info);
    void AfterMaster();
    void DestroyHostLocked();
    bool StartConnection(uint32_t hostAddress, uint16_t port);
    void PollResolution();
    void CheckJoinTimeout();

    // A host-name look-up in flight; shared with the thread that runs it, which may outlive
    // the client.
    struct Resolution {
        std::mutex Lock;
        bool Done = false;
        bool Resolved = false;
        uint32_t Host = 0;
    };

    std::string _masterAddress;
    std::string _appId;
    std::string _appVersion;
    std::string _region;
    bool _autoJoinLobby = false;
    int32_t _sentCountAllowance = 0;
    int32_t _quickResendAttempts = 0;
    uint32_t _peerTimeoutMs;
    uint32_t _joinTimeoutMs = 10000;
    uint32_t _joinStartedAt = 0;
    std::shared_ptr<Resolution> _resolution;
    std::string _resolvingHost;
    uint16_t _resolvingPort = 0;

    RoomClientState _state = RoomClientState::Uninitialized;
    std::vector<StateChangedHandler> _stateHandlers;

    std::string _authToken;
    size_t _maxMessageBytes;

    std::string _nickName;
    RoomTable _localProperties;
    std::optional<Room> _room;
    std::optional<int32_t> _localActor;
    std::string _joiningRoom;

    std::mutex _hostMutex;  // guards _host, _peer and _incoming
    _ENetHost* _host = nullptr;
    _ENetPeer* _peer = nullptr;
    // What arrived and waits for the next Service. A vector whose buffer Service hands back
    // after delivering, so a service that finds nothing allocates nothing.
    std::vector<Incoming> _incoming;
};

}  // namespace cv
