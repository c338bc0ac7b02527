/*
 * Drives one ENet connection through a state machine: connect, authenticate, join a room, leave,
 * disconnect. Requests go out through Send; arrivals are queued by DrainHostLocked under
 * _hostMutex and handled later by Service, which passes them to Deliver without holding the lock.
 * From there responses move the state in HandleResponse, and events update the local copy of the
 * room in HandleEvent. State handlers and event handlers run with _hostMutex released, because
 * they may call back into operations that lock it and the mutex is not recursive.
 */
#include "platform/realtime/RoomClient.h"

#include <enet/enet.h>

#include <algorithm>
#include <exception>
#include <thread>

#include "base/Clock.h"

#include "base/Log.h"
#include "platform/realtime/EnetLibrary.h"
#include "platform/realtime/PeerText.h"
#include "base/RunContained.h"
#include "platform/realtime/RoomProtocol.h"

namespace cv {

namespace {

bool ParseAddress(const std::string& address, std::string& host, uint16_t& port) {
    std::string rest = address;
    if (auto scheme = rest.find("://"); scheme != std::string::npos) rest = rest.substr(scheme + 3);
    if (auto slash = rest.find('/'); slash != std::string::npos) rest = rest.substr(0, slash);
    port = room::DefaultPort;
    if (auto colon = rest.rfind(':'); colon != std::string::npos) {
        const std::string digits = rest.substr(colon + 1);
        rest = rest.substr(0, colon);
        // Five digits at most keep the sum below within 99999, so it cannot overflow; "70000"
        // passes here and fails the range test after the loop. A colon with nothing behind it is
        // refused too.
        if (digits.empty() || digits.size() > 5) return false;
        uint32_t value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + static_cast<uint32_t>(c - '0');
        }
        if (value == 0 || value > 65535) return false;
        port = static_cast<uint16_t>(value);
    }
    host = rest;
    return !host.empty();
}

}  // namespace

RoomClient::RoomClient(std::string masterAddress, std::string appId, std::string appVersion)
    : _masterAddress(std::move(masterAddress)),
      _appId(std::move(appId)),
      _appVersion(std::move(appVersion)),
      _peerTimeoutMs(room::DefaultPeerTimeoutMs),
      _maxMessageBytes(room::DefaultMaxMessageBytes) {
    EnetLibrary::EnsureInitialized();
}

// Tells the server at once, without waiting for an acknowledgement, and calls no state handler. A
// thread that runs SendAcknowledgements must have ended before this, since the mutex goes away
// with the client.
RoomClient::~RoomClient() {
    std::lock_guard lock(_hostMutex);
    if (_peer) enet_peer_disconnect_now(_peer, 0);
    DestroyHostLocked();
}

// The caller holds _hostMutex. Destroying the host frees its peer as well, so _peer must be
// cleared with it. Emptying the queue keeps packets of the old connection from being delivered
// during the next one.
void RoomClient::DestroyHostLocked() {
    if (_host) enet_host_destroy(_host);
    _host = nullptr;
    _peer = nullptr;
    _incoming.clear();
}

void RoomClient::DebugReturn(RoomDebugLevel level, const std::string& message) {
    switch (level) {
        case RoomDebugLevel::Error: Log::Error(message); break;
        case RoomDebugLevel::Warning: Log::Warn(message); break;
        case RoomDebugLevel::Info: Log::Info(message); break;
        case RoomDebugLevel::All: Log::Debug(message); break;
        case RoomDebugLevel::Off: break;
    }
}

// The new state is stored before the handlers run, so State() already shows it to them. A handler
// may change the state again, so a caller that goes on afterwards has to test _state anew, as
// AfterMaster does. Setting the current state again notifies nobody.
void RoomClient::SetState(RoomClientState state) {
    if (state == _state) return;
    _state = state;
    // A copy: a handler may add handlers.
    auto handlers = _stateHandlers;
    for (auto& handler : handlers)
        if (handler) handler(state);
}

bool RoomClient::ConnectToRegionMaster(const std::string& region) {
    if (_state != RoomClientState::Uninitialized && _state != RoomClientState::Disconnected) {
        DebugReturn(RoomDebugLevel::Warning, "Room client: connect ignored in state " + EnumName(_state));
        return false;
    }
    std::string host;
    uint16_t port = 0;
    if (!ParseAddress(_masterAddress, host, port)) {
        DebugReturn(RoomDebugLevel::Error, "Room client: unusable server address '" + _masterAddress + "'");
        SetState(RoomClientState::Disconnected);
        return false;
    }
    _region = region;
    _room.reset();
    _localActor.reset();
    ENetAddress numeric{};
    // Succeeds for a numeric address only, without a name look-up, so this path can start the
    // connection right away.
    if (enet_address_set_host_ip(&numeric, host.c_str()) == 0) {
        // StartConnection has already logged the failure and set Disconnected.
        if (!StartConnection(numeric.host, port)) return false;
        SetState(RoomClientState::ConnectingToMasterServer);
        return true;
    }
    // A name: looked up on a thread of its own, so a slow resolver never holds the frame.
    auto resolution = std::make_shared<Resolution>();
    // Each attempt gets its own object. A look-up left over from an earlier attempt writes its
    // late answer into the old object, which PollResolution no longer reads.
    _resolution = resolution;
    _resolvingHost = host;
    _resolvingPort = port;
    // Captures the shared result and a copy of the host name but not the client, because the
    // detached thread may still be running when the client is destroyed.
    std::thread([resolution, host] {
        ENetAddress resolved{};
        const bool ok = enet_address_set_host(&resolved, host.c_str()) == 0;
        std::lock_guard lock(resolution->Lock);
        resolution->Resolved = ok;
        resolution->Host = resolved.host;
        resolution->Done = true;
    }).detach();
    SetState(RoomClientState::ConnectingToMasterServer);
    return true;
}

// Called at the start of each Service; returns at once while the look-up is still running, then
// consumes its answer exactly once.
void RoomClient::PollResolution() {
    if (!_resolution) return;
    bool resolved = false;
    uint32_t hostAddress = 0;
    {
        std::lock_guard lock(_resolution->Lock);
        if (!_resolution->Done) return;
        resolved = _resolution->Resolved;
        hostAddress = _resolution->Host;
    }
    // Comes after the lock's scope, since this may free the object that holds the mutex, and
    // before the state changes, so that a handler that connects again does not have its new
    // look-up cleared here.
    _resolution.reset();
    if (_state != RoomClientState::ConnectingToMasterServer) return;
    if (!resolved) {
        // Not retried here: the connection's watchdog makes a new attempt in its own time.
        DebugReturn(RoomDebugLevel::Error, "Room client: could not resolve '" + PeerText(_resolvingHost) + "'");
        SetState(RoomClientState::Disconnected);
        return;
    }
    if (!StartConnection(hostAddress, _resolvingPort)) SetState(RoomClientState::Disconnected);
}

// Replaces the old host and queues the connection request. True means that the attempt has begun;
// whether the server answers shows later as a Connected or Disconnected item in Deliver.
bool RoomClient::StartConnection(uint32_t hostAddress, uint16_t port) {
    ENetAddress address{};
    address.host = hostAddress;
    address.port = port;
    {
        std::lock_guard lock(_hostMutex);
        DestroyHostLocked();
        // A null address makes a host that accepts no connections; it has room for one peer, and
        // the two zeros leave the bandwidth unlimited.
        _host = enet_host_create(nullptr, 1, room::ChannelCount, 0, 0);
        if (_host) {
            _host->maximumPacketSize = room::MaxPacketSize;
            // A burst of events to a full room must not overflow the kernel's buffer.
            enet_socket_set_option(_host->socket, ENET_SOCKOPT_RCVBUF, room::DefaultSocketBufferBytes);
            enet_socket_set_option(_host->socket, ENET_SOCKOPT_SNDBUF, room::DefaultSocketBufferBytes);
            _peer = enet_host_connect(_host, &address, room::ChannelCount, 0);
            if (!_peer) DestroyHostLocked();
        }
        if (_host && _peerTimeoutMs > 0) {
            // With the same value as minimum and maximum, the server counts as lost after that
            // time, whatever the retry limit says.
            enet_peer_timeout(_peer, ENET_PEER_TIMEOUT_LIMIT, _peerTimeoutMs, _peerTimeoutMs);
            // Pings four times per timeout, held between 50 and 500 ms: a timeout of 1000 gives
            // 250, 5000 gives 500 and 100 gives 50. A ping needs an acknowledgement, so an idle
            // connection also notices a server that is gone.
            enet_peer_ping_interval(_peer, std::max<uint32_t>(50, std::min<uint32_t>(500, _peerTimeoutMs / 4)));
        }
        // Sends the connection request now instead of at the next Service.
        if (_host) enet_host_flush(_host);
    }
    if (!_host) {
        // A failure to connect shows as a state, as a lost connection does.
        DebugReturn(RoomDebugLevel::Error, "Room client: could not start the connection");
        SetState(RoomClientState::Disconnected);
        return false;
    }
    return true;
}

// True means the request was handed to ENet, not that the server accepted it; the answer arrives
// later in HandleResponse. Encoding and the size check come before the lock, so the
// acknowledgement thread is not held up by them.
bool RoomClient::Send(uint8_t opCode, RoomTable parameters, bool reliable) {
    room::Packet packet;
    packet.Kind = room::PacketKind::Request;
    packet.Code = opCode;
    packet.Parameters = std::move(parameters);
    std::vector<uint8_t> bytes;
    try {
        bytes = room::EncodePacket(packet);
    } catch (const std::exception& e) {
        DebugReturn(RoomDebugLevel::Error, std::string("Room client: could not encode a request: ") + e.what());
        return false;
    }
    if (bytes.size() > room::MaxPacketSize) {
        DebugReturn(RoomDebugLevel::Error, "Room client: request too large (" + std::to_string(bytes.size()) + " bytes)");
        return false;
    }
    std::lock_guard lock(_hostMutex);
    if (!_host || !_peer) return false;
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (!p) return false;
    if (enet_peer_send(_peer, room::Channel, p) != 0) {
        // ENet takes ownership of a packet only when the send succeeds; after a failure it must be
        // freed here.
        enet_packet_destroy(p);
        return false;
    }
    enet_host_flush(_host);
    return true;
}

bool RoomClient::OpJoinOrCreateRoom(const std::string& roomName) {
    if (_state != RoomClientState::ConnectedToMasterServer && _state != RoomClientState::JoinedLobby) {
        DebugReturn(RoomDebugLevel::Warning, "Room client: join ignored in state " + EnumName(_state));
        return false;
    }
    RoomTable params;
    params.Set(room::Key::RoomName, roomName);
    params.Set(room::Key::NickName, _nickName);
    params.Set(room::Key::Properties, _localProperties);
    if (!Send(room::OpCode::JoinOrCreate, std::move(params))) return false;
    // Kept until the answer comes, because HandleJoinResponse takes the room's name from here. It
    // is set only after a successful send, so a failed one leaves state and name as they were.
    _joiningRoom = roomName;
    _joinStartedAt = Clock::Instance()->TickCount();
    SetState(RoomClientState::Joining);
    return true;
}

// The room data stays until the server answers, but InRoom() is false from the moment the state is
// Leaving, so further events are dropped in Deliver.
bool RoomClient::OpLeaveRoom() {
    if (!InRoom()) return false;
    if (!Send(room::OpCode::Leave, RoomTable())) return false;
    SetState(RoomClientState::Leaving);
    return true;
}

namespace {
// Shared by OpRaiseEvent and EventFits, so that the size measured belongs to the same set of
// parameters that is sent.
RoomTable RaiseEventParameters(uint8_t code, const RoomValue& content, EventReceivers receivers) {
    RoomTable params;
    params.Set(room::Key::EventCode, code);
    params.Set(room::Key::Data, content);
    params.Set(room::Key::Receivers, static_cast<uint8_t>(receivers));
    return params;
}
}  // namespace

bool RoomClient::OpRaiseEvent(uint8_t code, const RoomValue& content, bool reliable, EventReceivers receivers) {
    if (!InRoom()) return false;
    if (code >= room::EventCode::FirstReserved) {
        DebugReturn(RoomDebugLevel::Error, "Room client: event code " + std::to_string(code) + " is reserved");
        return false;
    }
    return Send(room::OpCode::RaiseEvent, RaiseEventParameters(code, content, receivers), reliable);
}

// Encodes a complete request to learn its real size and sends nothing. Content that cannot be
// encoded counts as not fitting.
bool RoomClient::EventFits(uint8_t code, const RoomValue& content) const {
    // The server relays an event in a packet of the request's size: the sender's actor number
    // takes the place of the code and the receivers.
    room::Packet packet;
    packet.Kind = room::PacketKind::Request;
    packet.Code = room::OpCode::RaiseEvent;
    packet.Parameters = RaiseEventParameters(code, content, EventReceivers::All);
    try {
        return room::EncodePacket(packet).size() <= _maxMessageBytes;
    } catch (const RoomEncodingError&) {
        return false;
    }
}

// Outside a room the name is only stored and goes out with the next join. In a room the local
// member entry changes first, then the server is told.
void RoomClient::SetNickName(const std::string& name) {
    if (name == _nickName) return;
    _nickName = name;
    if (!InRoom()) return;
    if (auto it = _room->Members.find(*_localActor); it != _room->Members.end()) it->second.NickName = name;
    RoomTable params;
    params.Set(room::Key::TargetActor, *_localActor);
    params.Set(room::Key::NickName, name);
    Send(room::OpCode::SetProperties, std::move(params));
}

void RoomClient::SetLocalProperties(const RoomTable& properties) {
    // Adds to what is already set. The request below carries just the changed properties, while a
    // join sends the merged table.
    _localProperties.Merge(properties);
    if (!InRoom()) return;
    if (auto it = _room->Members.find(*_localActor); it != _room->Members.end())
        it->second.Properties.Merge(properties);
    RoomTable params;
    params.Set(room::Key::TargetActor, *_localActor);
    params.Set(room::Key::Properties, properties);
    Send(room::OpCode::SetProperties, std::move(params));
}

// The request names no target actor, unlike those of the two setters above; HandleEvent uses the
// same distinction to tell a room's properties from a member's.
bool RoomClient::SetRoomProperties(const RoomTable& properties, const RoomTable* expected) {
    if (!InRoom()) return false;
    _room->Properties.Merge(properties);
    RoomTable params;
    params.Set(room::Key::Properties, properties);
    if (expected) params.Set(room::Key::ExpectedProperties, *expected);
    return Send(room::OpCode::SetProperties, std::move(params));
}

const RoomMember* RoomClient::LocalMember() const {
    if (!_room || !_localActor) return nullptr;
    return _room->Member(*_localActor);
}

// The caller holds _hostMutex, and that may be the acknowledgement thread. So this only queues
// what arrived and must not change the state or call handlers. The zero timeout makes it return as
// soon as nothing more is waiting.
void RoomClient::DrainHostLocked() {
    if (!_host) return;
    ENetEvent ev;
    while (_host && enet_host_service(_host, &ev, 0) > 0) {
        switch (ev.type) {
            case ENET_EVENT_TYPE_CONNECT: _incoming.push_back({Incoming::Kind::Connected, {}}); break;
            case ENET_EVENT_TYPE_DISCONNECT:
                _incoming.push_back({Incoming::Kind::Disconnected, {}});
                // The connection behind the pointer is over; with null here, Send refuses until a
                // new connection is started.
                _peer = nullptr;
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                // The bytes are copied because the ENet packet is destroyed right after.
                _incoming.push_back(
                    {Incoming::Kind::Packet, std::vector<uint8_t>(ev.packet->data, ev.packet->data + ev.packet->dataLength)});
                enet_packet_destroy(ev.packet);
                break;
            case ENET_EVENT_TYPE_NONE: break;
        }
    }
    if (_host) enet_host_flush(_host);
}

void RoomClient::SendAcknowledgements() {
    std::lock_guard lock(_hostMutex);
    DrainHostLocked();
}

// A timeout of 0 switches the check off. With the default of 10000 ms, a join started at tick 5000
// still waits at 14999 and is given up at 15000.
void RoomClient::CheckJoinTimeout() {
    if (_state != RoomClientState::Joining || _joinTimeoutMs == 0) return;
    if (Clock::Instance()->TickCount() - _joinStartedAt < _joinTimeoutMs) return;
    DebugReturn(RoomDebugLevel::Error, "Room client: the join of room '" + PeerText(_joiningRoom) + "' got no answer within " +
                                           std::to_string(_joinTimeoutMs) + " ms");
    Disconnect();
}

void RoomClient::Service() {
    PollResolution();
    std::vector<Incoming> items;
    {
        std::lock_guard lock(_hostMutex);
        DrainHostLocked();
        // Takes the whole queue in one step, so that the lock is free while handlers run and the
        // other thread can go on adding arrivals.
        items.swap(_incoming);
    }
    for (auto& item : items) {
        // After a disconnect nothing more is delivered.
        if (_state == RoomClientState::Disconnected && item.Type != Incoming::Kind::Connected) break;
        // Contained one by one, so an exception from one item does not lose those behind it.
        RunContained("Room client: handling of a received packet failed", [&] { Deliver(item); });
    }
    // The buffer goes back for the next arrivals, unless some came in meanwhile (the
    // acknowledgement thread, or a handler that pumped).
    items.clear();
    {
        std::lock_guard lock(_hostMutex);
        if (_incoming.empty()) _incoming.swap(items);
    }
    // Comes last, so that a join answer delivered in this pass counts before the time is checked.
    CheckJoinTimeout();
}

void RoomClient::Deliver(Incoming& item) {
    switch (item.Type) {
        case Incoming::Kind::Connected: {
            // Set before the request goes out, because HandleResponse ignores an authentication
            // answer in a different state.
            SetState(RoomClientState::Authenticating);
            RoomTable params;
            params.Set(room::Key::AppId, _appId);
            params.Set(room::Key::AppVersion, _appVersion);
            params.Set(room::Key::Region, _region);
            // The session token goes to this server alone, the one the client was made for; it
            // is never written to the log.
            if (!_authToken.empty()) params.Set(room::Key::AuthToken, _authToken);
            Send(room::OpCode::Authenticate, std::move(params));
            return;
        }
        case Incoming::Kind::Disconnected: {
            if (_state == RoomClientState::ConnectingToMasterServer)
                DebugReturn(RoomDebugLevel::Warning, "Room client: could not connect to " + _masterAddress);
            else if (_state != RoomClientState::Disconnecting)
                DebugReturn(RoomDebugLevel::Warning, "Room client: the connection to the server was lost");
            // Cleared before the state change, so handlers of Disconnected no longer find a room.
            _room.reset();
            _localActor.reset();
            SetState(RoomClientState::Disconnected);
            return;
        }
        case Incoming::Kind::Packet: break;
    }
    room::Packet packet;
    try {
        // A packet that cannot be decoded is dropped alone; the connection and the state stay as
        // they are.
        packet = room::DecodePacket(item.Bytes);
    } catch (const RoomEncodingError& e) {
        DebugReturn(RoomDebugLevel::Error, std::string("Room client: dropped a bad packet from the server: ") + e.what());
        return;
    }
    switch (packet.Kind) {
        case room::PacketKind::Response:
            HandleResponse(packet.Code, packet.ReturnCode, packet.Message, packet.Parameters);
            return;
        case room::PacketKind::Event: {
            // Events count only in the Joined state; those that arrive while a join or a leave is
            // still unanswered are dropped.
            if (!InRoom()) return;
            RoomEvent e{packet.Code, std::move(packet.Parameters)};
            RunContained([&] { OnEvent(e); },
                         [&](const std::exception* error) {
                             Log::Write(LogLevel::Error, "Room client: handling of event " + std::to_string(e.Code) + " failed",
                                        error);
                         });
            return;
        }
        case room::PacketKind::Request:
            DebugReturn(RoomDebugLevel::Error, "Room client: dropped a request packet from the server");
            return;
    }
}

// Common return to the master server after authentication, a refused join and a finished leave.
// Joining the lobby is a local state change and sends no request.
void RoomClient::AfterMaster() {
    SetState(RoomClientState::ConnectedToMasterServer);
    // A state handler may already have started a join.
    if (_autoJoinLobby && _state == RoomClientState::ConnectedToMasterServer) SetState(RoomClientState::JoinedLobby);
}

// Answers to authenticate, join and leave are accepted only in the state that waits for them, so a
// late one cannot move the client. Answers to other operations leave the state alone and at most
// write to the log.
void RoomClient::HandleResponse(uint8_t opCode, int16_t returnCode, const std::string& message, const RoomTable& params) {
    switch (opCode) {
        case room::OpCode::Authenticate:
            if (_state != RoomClientState::Authenticating) return;
            if (returnCode != room::ReturnCode::Ok) {
                DebugReturn(RoomDebugLevel::Error, "Room client: authentication refused: " + PeerText(message));
                Disconnect();
                return;
            }
            // A server that names no limit relays what the default allows.
            if (auto limit = params.TryGet<int32_t>(room::Key::MaxMessageBytes); limit && *limit > 0)
                _maxMessageBytes = static_cast<size_t>(*limit);
            AfterMaster();
            return;
        case room::OpCode::JoinOrCreate:
            if (_state != RoomClientState::Joining) return;
            if (returnCode != room::ReturnCode::Ok) {
                DebugReturn(RoomDebugLevel::Error, "Room client: join of room '" + PeerText(_joiningRoom) + "' failed: " + PeerText(message));
                // A refused join keeps the connection, so another room can be tried at once.
                AfterMaster();
                return;
            }
            HandleJoinResponse(params);
            return;
        case room::OpCode::Leave:
            if (_state != RoomClientState::Leaving) return;
            _room.reset();
            _localActor.reset();
            AfterMaster();
            return;
        default:
            // A conditional set that lost is an answer, not a failure: the room sends its values.
            if (returnCode == room::ReturnCode::ExpectedValuesDiffer) {
                DebugReturn(RoomDebugLevel::Info, "Room client: operation " + std::to_string(opCode) +
                                                      " not applied: " + PeerText(message));
                return;
            }
            if (returnCode != room::ReturnCode::Ok)
                DebugReturn(RoomDebugLevel::Warning,
                            "Room client: operation " + std::to_string(opCode) + " failed: " + PeerText(message));
            return;
    }
}

// Needs _room to be set. Creates the member when it is new. A missing nickname or property table
// leaves the present value, while a table that is given replaces the old one instead of being
// merged into it.
void RoomClient::ApplyMemberInfo(int32_t actor, const RoomTable& info) {
    RoomMember& member = _room->Members[actor];
    member.ActorNumber = actor;
    member.IsLocal = _localActor && *_localActor == actor;
    if (auto nick = info.Get<std::string>(room::Key::NickName)) member.NickName = *nick;
    if (auto props = info.GetTable(room::Key::Properties)) member.Properties = *props;
}

// Builds the room from the server's answer. An answer without a positive actor number is unusable
// and leads back to the master server.
void RoomClient::HandleJoinResponse(const RoomTable& params) {
    auto actor = params.TryGet<int32_t>(room::Key::ActorNumber);
    if (!actor || *actor <= 0) {
        DebugReturn(RoomDebugLevel::Error, "Room client: the join answer names no actor number");
        AfterMaster();
        return;
    }
    Room room;
    room.Name = _joiningRoom;
    if (auto props = params.GetTable(room::Key::RoomProperties)) room.Properties = *props;
    // Room and local actor must be in place before the member loop: ApplyMemberInfo writes into
    // _room and compares with _localActor to set IsLocal.
    _room = std::move(room);
    _localActor = *actor;
    if (auto members = params.GetTable(room::Key::Members)) {
        for (const auto& [key, value] : *members) {
            auto memberActor = key.As<int32_t>();
            auto info = value.AsTable();
            // Entries whose key is not a positive 32-bit number or whose value is not a table are
            // skipped; the rest of the list still counts.
            if (memberActor && *memberActor > 0 && info) ApplyMemberInfo(*memberActor, *info);
        }
    }
    // Written after the list, so the client's own name and properties win over what the server
    // sent for it. The entry is created if the list left it out.
    RoomMember& self = _room->Members[*actor];
    self.ActorNumber = *actor;
    self.IsLocal = true;
    self.NickName = _nickName;
    self.Properties = _localProperties;
    // The last step, so that handlers of Joined find the complete member list.
    SetState(RoomClientState::Joined);
}

void RoomClient::HandleEvent(const RoomEvent& e) {
    if (!_room) return;
    auto actor = e.Sender();
    switch (e.Code) {
        case RoomEvent::JoinCode:
            if (actor && *actor > 0) {
                if (auto info = e.Parameters.GetTable(room::Key::MemberInfo)) {
                    if (*actor == _localActor) return;  // our own entry is kept locally
                    ApplyMemberInfo(*actor, *info);
                }
            }
            return;
        case RoomEvent::LeaveCode:
            // The client's own entry stays; its room ends through the answer to the leave request
            // or a disconnect.
            if (actor && *actor != _localActor) _room->Members.erase(*actor);
            return;
        case RoomEvent::PropertiesChangedCode: {
            auto props = e.Parameters.GetTable(room::Key::Properties);
            auto target = e.Parameters.TryGet<int32_t>(room::Key::TargetActor);
            if (target) {
                auto it = _room->Members.find(*target);
                // A change for an unknown member is ignored and does not create an entry.
                if (it == _room->Members.end()) return;
                // Merged, since the event brings changes, whereas ApplyMemberInfo replaces the
                // table.
                if (props) it->second.Properties.Merge(*props);
                if (auto nick = e.Parameters.Get<std::string>(room::Key::NickName)) it->second.NickName = *nick;
            } else if (props) {
                _room->Properties.Merge(*props);
            }
            return;
        }
        default: return;
    }
}

// ENet reports no event for a disconnect made this way, so both state changes are made here.
// Without a connection it does nothing.
void RoomClient::Disconnect() {
    if (_state == RoomClientState::Uninitialized || _state == RoomClientState::Disconnected) return;
    SetState(RoomClientState::Disconnecting);
    // Gives up a look-up still in flight; its thread ends by itself and its answer is not read.
    _resolution.reset();
    {
        std::lock_guard lock(_hostMutex);
        if (_peer) enet_peer_disconnect_now(_peer, 0);
        if (_host) enet_host_flush(_host);
        // Also empties the queue, so nothing that had already arrived reaches a later Service.
        DestroyHostLocked();
    }
    _room.reset();
    _localActor.reset();
    SetState(RoomClientState::Disconnected);
}

}  // namespace cv
