#include "RoomServer.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/realtime/EnetLibrary.h"
#include "platform/realtime/PeerText.h"
#include "platform/realtime/PropertiesCodes.h"

namespace cv::roomd {

void LogLine(const std::string& line) {
    std::fprintf(stdout, "roomd: %s\n", line.c_str());
    std::fflush(stdout);
}

std::string Printable(const std::string& text) { return PeerText(text); }

namespace {
// The room's own properties travel in every join answer too.
constexpr size_t MaxRoomPropertiesBytes = 64 * 1024;

// How many packets a member's backlog hands ENet at a time, once ENet has sent all it held
// for that member. ENet walks a peer's whole queue on every send pass while the peer's window
// is full, so a full room's burst (a room of 200 relaying ten events each: 2,000 packets for
// every member) queued whole in ENet made each pass walk 400,000 commands: the server stopped
// reading its socket, the kernel dropped what arrived, and the resends timed members out. The
// rest waits in the member's backlog, which costs nothing until it is fed.
constexpr size_t FeedPackets = 256;

void Release(ENetPacket* packet) {
    if (--packet->referenceCount == 0) enet_packet_destroy(packet);
}

std::string PeerAddress(const ENetPeer* peer) {
    char host[64] = {0};
    enet_address_get_host_ip(&peer->address, host, sizeof(host));
    return std::string(host) + ":" + std::to_string(peer->address.port);
}
}  // namespace

RoomServer::Session::~Session() {
    for (ENetPacket* packet : Backlog) Release(packet);
    if (Peer && Peer->data == this) Peer->data = nullptr;
}

RoomServer::RoomServer(ServerOptions options) : _options(std::move(options)) {
    EnetLibrary::EnsureInitialized();
    if (!_options.AuthUrl.empty())
        _authenticator = std::make_unique<MemberAuthenticator>(_options.AuthUrl, _options.AuthTimeoutMs);
}

RoomServer::~RoomServer() {
    // A session's destructor still touches its peer, which lives in the host's peer array:
    // the sessions go first, while the host is whole.
    _rooms.clear();
    _sessions.clear();
    if (_host) enet_host_destroy(_host);
}

bool RoomServer::Start() {
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, _options.BindAddress.c_str()) != 0) {
        LogLine("cannot use the bind address " + Printable(_options.BindAddress));
        return false;
    }
    address.port = _options.Port;
    _host = enet_host_create(&address, _options.MaxPeers, room::ChannelCount, _options.IncomingBandwidth,
                             _options.OutgoingBandwidth);
    if (!_host) {
        LogLine("cannot bind " + Printable(_options.BindAddress) + ":" + std::to_string(_options.Port));
        return false;
    }
    // ENet refuses what is past its own ceiling by resending for ever, which would wedge the
    // member's reliable channel: the setting is checked on each packet received instead.
    _host->maximumPacketSize = room::MaxPacketSize;
    if (_options.SocketBufferBytes > 0) {
        enet_socket_set_option(_host->socket, ENET_SOCKOPT_RCVBUF, _options.SocketBufferBytes);
        enet_socket_set_option(_host->socket, ENET_SOCKOPT_SNDBUF, _options.SocketBufferBytes);
    }
    _port = _host->address.port;
    LogLine("listening on " + Printable(_options.BindAddress) + ":" + std::to_string(_port));
    if (_authenticator)
        LogLine("members are authenticated at " + Printable(_authenticator->Url()));
    else
        LogLine("members are not authenticated: each member's \"id\" is its own claim (--auth-url checks them)");
    return true;
}

void RoomServer::Run() {
    while (!_stop) {
        ENetEvent ev;
        // While a backlog or a member's check waits, the loop comes back soon to serve it.
        const bool busy = AnyBacklog() || (_authenticator && _authenticator->Busy());
        int result = enet_host_service(_host, &ev, busy ? 1 : 50);
        while (result > 0) {
            switch (ev.type) {
                case ENET_EVENT_TYPE_CONNECT: OnConnect(ev.peer); break;
                case ENET_EVENT_TYPE_DISCONNECT: OnDisconnect(ev.peer); break;
                case ENET_EVENT_TYPE_RECEIVE:
                    Receive(ev.peer, std::span<const uint8_t>(ev.packet->data, ev.packet->dataLength),
                            (ev.packet->flags & ENET_PACKET_FLAG_RELIABLE) != 0);
                    enet_packet_destroy(ev.packet);
                    break;
                case ENET_EVENT_TYPE_NONE: break;
            }
            result = enet_host_check_events(_host, &ev);
        }
        TakeAuthentications();
        for (auto& [peer, session] : _sessions)
            if (!session->Backlog.empty()) Feed(*session);
        enet_host_flush(_host);
    }
    // Tell every member at once, so that clients need not wait for their time-out.
    for (const auto& [peer, session] : _sessions) enet_peer_disconnect_now(peer, 0);
    enet_host_flush(_host);
    LogLine("stopped");
}

void RoomServer::OnConnect(ENetPeer* peer) {
    auto session = std::make_unique<Session>();
    session->Peer = peer;
    session->Serial = _nextSerial++;
    session->Address = PeerAddress(peer);
    session->Allowance = _options.BurstPackets;
    session->AllowanceAt = enet_time_get();
    peer->data = session.get();
    if (_options.PeerTimeoutMs > 0) {
        enet_peer_timeout(peer, ENET_PEER_TIMEOUT_LIMIT, _options.PeerTimeoutMs, _options.PeerTimeoutMs);
        enet_peer_ping_interval(peer, std::max<uint32_t>(50, std::min<uint32_t>(500, _options.PeerTimeoutMs / 4)));
    }
    _sessions[peer] = std::move(session);
}

void RoomServer::OnDisconnect(ENetPeer* peer) {
    auto it = _sessions.find(peer);
    if (it == _sessions.end()) return;
    // Whether the peer said goodbye or stopped answering, its membership ends here.
    LeaveRoom(*it->second, "disconnected");
    _sessions.erase(it);
}

void RoomServer::Drop(const Session& session, const std::string& reason) {
    // A reason may quote outside bytes (a decoder's reason names the offending key).
    LogLine("dropped a packet from " + session.Address + ": " + PeerText(reason, 400));
}

void RoomServer::Send(ENetPeer* peer, const room::Packet& packet, bool reliable) {
    Broadcast({peer}, packet, reliable);
}

bool RoomServer::Broadcast(const std::vector<ENetPeer*>& peers, const room::Packet& packet, bool reliable) {
    std::vector<uint8_t> bytes;
    try {
        bytes = room::EncodePacket(packet);
    } catch (const std::exception& e) {
        LogLine(std::string("could not encode a packet: ") + e.what());
        return false;
    }
    if (bytes.size() > _options.MaxMessageBytes) {
        LogLine("packet of " + std::to_string(bytes.size()) + " bytes not sent: too large");
        return false;
    }
    if (peers.empty()) return true;
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (!p) return false;
    // ENet counts the peers that hold the packet and frees it after the last one sent it; a
    // backlog holds one reference of its own until it hands the packet on.
    ++p->referenceCount;
    for (ENetPeer* peer : peers) {
        auto* s = static_cast<Session*>(peer->data);
        if (!s) {
            enet_peer_send(peer, room::Channel, p);
            continue;
        }
        // Behind a backlog even an unreliable packet waits its turn: one channel, one order.
        ++p->referenceCount;
        s->Backlog.push_back(p);
        if (s->Backlog.size() == 1) Feed(*s);
    }
    Release(p);
    return true;
}

void RoomServer::Feed(Session& s) {
    if (!enet_list_empty(&s.Peer->outgoingCommands)) return;
    for (size_t fed = 0; fed < FeedPackets && !s.Backlog.empty(); ++fed) {
        ENetPacket* packet = s.Backlog.front();
        s.Backlog.pop_front();
        enet_peer_send(s.Peer, room::Channel, packet);
        Release(packet);
    }
}

bool RoomServer::AnyBacklog() const {
    for (const auto& [peer, session] : _sessions)
        if (!session->Backlog.empty()) return true;
    return false;
}

void RoomServer::Respond(const Session& session, uint8_t opCode, int16_t returnCode, const std::string& message,
                         RoomTable params) {
    room::Packet packet;
    packet.Kind = room::PacketKind::Response;
    packet.Code = opCode;
    packet.ReturnCode = returnCode;
    packet.Message = message;
    packet.Parameters = std::move(params);
    Send(session.Peer, packet, true);
}

void RoomServer::SendEvent(const std::vector<ENetPeer*>& peers, uint8_t code, const RoomTable& params, bool reliable) {
    room::Packet packet;
    packet.Kind = room::PacketKind::Event;
    packet.Code = code;
    packet.Parameters = params;
    Broadcast(peers, packet, reliable);
}

bool RoomServer::WithinRate(Session& s) {
    if (_options.PacketsPerSecond == 0) return true;
    const uint32_t now = enet_time_get();
    const uint32_t elapsed = now - s.AllowanceAt;
    s.AllowanceAt = now;
    s.Allowance = std::min<double>(_options.BurstPackets,
                                   s.Allowance + static_cast<double>(elapsed) * _options.PacketsPerSecond / 1000.0);
    if (s.Allowance < 1) return false;
    s.Allowance -= 1;
    return true;
}

void RoomServer::Expel(ENetPeer* peer, const std::string& reason) {
    auto it = _sessions.find(peer);
    if (it == _sessions.end()) return;
    LogLine("dropped member " + it->second->Address + ": " + reason);
    LeaveRoom(*it->second, "dropped");
    _sessions.erase(it);
    enet_peer_disconnect_now(peer, 0);
}

size_t RoomServer::EncodedSize(const RoomTable& table) const {
    try {
        return RoomEncoding::EncodeTable(table).size();
    } catch (const RoomEncodingError&) {
        return SIZE_MAX;
    }
}

std::string RoomServer::CheckMemberFits(const ServerRoom& room, int32_t actor, const Member& member) const {
    const size_t own = EncodedSize(member.Properties);
    if (own == SIZE_MAX) return "member properties that cannot be encoded";
    size_t total = own;
    for (const auto& [a, m] : room.Members)
        if (a != actor) total += EncodedSize(m.Properties);
    if (total > _options.RoomMemberPropertiesBytes) return "member properties beyond the room's budget";
    // The entry must fit where it travels: inside the members of a join answer and inside a
    // join event, both nested deeper than the properties themselves.
    RoomTable answer;
    answer.Set(room::Key::Members, RoomTable{{RoomKey::Of<int32_t>(actor), MemberInfo(actor, member)}});
    if (EncodedSize(answer) == SIZE_MAX) return "member properties nested too deeply";
    RoomTable joined;
    joined.Set(room::Key::MemberInfo, MemberInfo(actor, member));
    if (EncodedSize(joined) == SIZE_MAX) return "member properties nested too deeply";
    return {};
}

void RoomServer::Receive(ENetPeer* peer, std::span<const uint8_t> data, bool reliable) {
    auto it = _sessions.find(peer);
    if (it == _sessions.end()) return;
    Session& s = *it->second;
    if (!WithinRate(s)) {
        Expel(peer, "sends faster than " + std::to_string(_options.PacketsPerSecond) + " packets a second");
        return;
    }
    if (data.size() > _options.MaxMessageBytes) {
        Drop(s, "packet of " + std::to_string(data.size()) + " bytes beyond the limit of " +
                    std::to_string(_options.MaxMessageBytes));
        return;
    }
    room::Packet packet;
    try {
        packet = room::DecodePacket(data);
    } catch (const RoomEncodingError& e) {
        Drop(s, e.what());
        return;
    }
    if (packet.Kind != room::PacketKind::Request) {
        Drop(s, "not a request");
        return;
    }
    if (packet.Code == room::OpCode::Authenticate) {
        Authenticate(s, packet.Parameters);
        return;
    }
    if (!s.Authenticated) {
        Drop(s, "operation " + std::to_string(packet.Code) + (s.Authenticating ? " while authenticating" : " before authentication"));
        Respond(s, packet.Code, room::ReturnCode::NotAuthenticated, "Not authenticated");
        return;
    }
    switch (packet.Code) {
        case room::OpCode::JoinOrCreate: JoinOrCreate(s, packet.Parameters); return;
        case room::OpCode::RaiseEvent: RaiseEvent(s, packet.Parameters, reliable); return;
        case room::OpCode::SetProperties: SetProperties(s, packet.Parameters); return;
        case room::OpCode::Leave:
            if (s.Room.empty()) {
                Drop(s, "leave outside a room");
                Respond(s, packet.Code, room::ReturnCode::InvalidOperation, "Not in a room");
                return;
            }
            LeaveRoom(s, "left");
            Respond(s, packet.Code, room::ReturnCode::Ok, "");
            return;
        default:
            Drop(s, "unknown operation " + std::to_string(packet.Code));
            Respond(s, packet.Code, room::ReturnCode::InvalidOperation, "Unknown operation");
            return;
    }
}

void RoomServer::Authenticate(Session& s, const RoomTable& params) {
    const auto* appId = params.Get<std::string>(room::Key::AppId);
    const auto* version = params.Get<std::string>(room::Key::AppVersion);
    if (!appId || !version) {
        Drop(s, "authentication without application id or version");
        Respond(s, room::OpCode::Authenticate, room::ReturnCode::InvalidParameters, "Application id and version needed");
        return;
    }
    if (s.Authenticating || s.Peer->state == ENET_PEER_STATE_DISCONNECT_LATER) {
        Drop(s, "authentication while the last one is checked or was refused");
        return;
    }
    if (!_authenticator || s.Authenticated) {
        s.Authenticated = true;
        RespondAuthenticated(s);
        return;
    }
    // The web service says who the member is; the loop takes its answer when it comes.
    const auto* token = params.Get<std::string>(room::Key::AuthToken);
    s.Authenticating = true;
    _authenticator->Check(s.Serial, token ? *token : std::string());
}

void RoomServer::RespondAuthenticated(Session& s) {
    Respond(s, room::OpCode::Authenticate, room::ReturnCode::Ok, "",
            RoomTable{{room::Key::MaxMessageBytes, static_cast<int32_t>(_options.MaxMessageBytes)}});
}

void RoomServer::TakeAuthentications() {
    if (!_authenticator) return;
    for (const auto& outcome : _authenticator->Pump()) {
        Session* s = nullptr;
        for (auto& [peer, session] : _sessions)
            if (session->Serial == outcome.Session) s = session.get();
        if (!s || !s->Authenticating) continue;  // gone meanwhile
        s->Authenticating = false;
        if (!outcome.UserId) {
            LogLine("authentication of " + s->Address + " refused: " + outcome.Reason);
            Respond(*s, room::OpCode::Authenticate, room::ReturnCode::NotAuthenticated, "Authentication refused");
            // One check a connection: a member that was refused does not make the server ask
            // the web service again and again.
            enet_peer_disconnect_later(s->Peer, 0);
            continue;
        }
        s->Authenticated = true;
        s->UserId = outcome.UserId;
        LogLine("member " + s->Address + " authenticated as user " + std::to_string(*outcome.UserId));
        RespondAuthenticated(*s);
    }
}

void RoomServer::StampUserId(const Session& s, RoomTable& properties) const {
    if (s.UserId) properties.Set(PlayerPropertiesCode::Id, *s.UserId);
}

RoomTable RoomServer::MemberInfo(int32_t actor, const Member& member) const {
    RoomTable info;
    info.Set(room::Key::ActorNumber, actor);
    info.Set(room::Key::NickName, member.NickName);
    info.Set(room::Key::Properties, member.Properties);
    return info;
}

void RoomServer::JoinOrCreate(Session& s, const RoomTable& params) {
    const auto* name = params.Get<std::string>(room::Key::RoomName);
    if (!name || name->empty() || name->size() > room::MaxRoomNameLength) {
        Drop(s, "join without a usable room name");
        Respond(s, room::OpCode::JoinOrCreate, room::ReturnCode::InvalidParameters, "Room name needed");
        return;
    }
    const auto* nick = params.Find(room::Key::NickName);
    if (nick && !nick->IsNull() && (!nick->As<std::string>() || nick->As<std::string>()->size() > room::MaxNickNameLength)) {
        Drop(s, "join with an unusable nickname");
        Respond(s, room::OpCode::JoinOrCreate, room::ReturnCode::InvalidParameters, "Bad nickname");
        return;
    }
    const auto* props = params.Find(room::Key::Properties);
    if (props && !props->IsNull() && !props->AsTable()) {
        Drop(s, "join with member properties that are not a table");
        Respond(s, room::OpCode::JoinOrCreate, room::ReturnCode::InvalidParameters, "Bad properties");
        return;
    }
    if (!s.Room.empty()) {
        Drop(s, "join while in room " + Printable(s.Room));
        Respond(s, room::OpCode::JoinOrCreate, room::ReturnCode::InvalidOperation, "Already in a room");
        return;
    }
    auto [it, created] = _rooms.try_emplace(*name);
    ServerRoom& room = it->second;
    if (created) room.Name = *name;
    Member member;
    member.Peer = s.Peer;
    if (nick && nick->As<std::string>()) member.NickName = *nick->As<std::string>();
    if (props && props->AsTable()) member.Properties = *props->AsTable();
    StampUserId(s, member.Properties);
    const int32_t actor = room.NextActor;

    // What the join sends is checked before the member is let in: an entry that cannot
    // travel would stop every later join to the room.
    std::string refusal = CheckMemberFits(room, actor, member);
    RoomTable answer;
    if (refusal.empty()) {
        RoomTable members;
        for (const auto& [a, m] : room.Members) members.Set(RoomKey::Of<int32_t>(a), MemberInfo(a, m));
        members.Set(RoomKey::Of<int32_t>(actor), MemberInfo(actor, member));
        answer.Set(room::Key::ActorNumber, actor);
        answer.Set(room::Key::RoomProperties, room.Properties);
        answer.Set(room::Key::Members, std::move(members));
        room::Packet response;
        response.Kind = room::PacketKind::Response;
        response.Code = room::OpCode::JoinOrCreate;
        response.Parameters = answer;
        try {
            if (room::EncodePacket(response).size() > _options.MaxMessageBytes) refusal = "a join answer too large to send";
        } catch (const RoomEncodingError&) {
            refusal = "a join answer that cannot be encoded";
        }
    }
    if (!refusal.empty()) {
        Drop(s, "join of room " + Printable(*name) + " refused: " + refusal);
        Respond(s, room::OpCode::JoinOrCreate, room::ReturnCode::InvalidParameters, "Join refused: " + refusal);
        if (created) _rooms.erase(it);
        return;
    }
    if (created) LogLine("room created " + Printable(room.Name));
    ++room.NextActor;
    room.Members[actor] = std::move(member);
    s.Room = room.Name;
    s.Actor = actor;
    LogLine("join room " + Printable(room.Name) + " actor " + std::to_string(actor) + " from " + s.Address);
    Respond(s, room::OpCode::JoinOrCreate, room::ReturnCode::Ok, "", std::move(answer));

    std::vector<int32_t> actors;
    std::vector<ENetPeer*> peers;
    for (const auto& [a, m] : room.Members) {
        actors.push_back(a);
        peers.push_back(m.Peer);
    }
    RoomTable joined;
    joined.Set(room::Key::ActorNumber, actor);
    joined.Set(room::Key::MemberInfo, MemberInfo(actor, room.Members[actor]));
    joined.Set(room::Key::ActorList, std::move(actors));
    SendEvent(peers, room::EventCode::Join, joined, true);
}

void RoomServer::RaiseEvent(Session& s, const RoomTable& params, bool reliable) {
    if (s.Room.empty()) {
        Drop(s, "event outside a room");
        return;
    }
    auto code = params.TryGet<uint8_t>(room::Key::EventCode);
    if (!code || *code >= room::EventCode::FirstReserved) {
        Drop(s, "event without a usable code");
        return;
    }
    uint8_t receivers = static_cast<uint8_t>(room::Receivers::Others);
    if (const auto* r = params.Find(room::Key::Receivers)) {
        const auto* value = r->As<uint8_t>();
        if (!value || *value > 1) {
            Drop(s, "event with unknown receivers");
            return;
        }
        receivers = *value;
    }
    ServerRoom& room = _rooms.at(s.Room);
    RoomTable relayed;
    relayed.Set(room::Key::ActorNumber, s.Actor);
    if (const auto* data = params.Find(room::Key::Data)) relayed.Set(room::Key::Data, *data);
    std::vector<ENetPeer*> peers;
    peers.reserve(room.Members.size());
    for (const auto& [a, m] : room.Members) {
        if (a == s.Actor && receivers != static_cast<uint8_t>(room::Receivers::All)) continue;
        peers.push_back(m.Peer);
    }
    SendEvent(peers, *code, relayed, reliable);
}

namespace {

// Whether the room's properties hold every expected value; a null expects the key absent.
// Values compare with their types: 5 as an int32 is not 5 as an int64.
bool HoldsExpected(const RoomTable& properties, const RoomTable& expected) {
    for (const auto& [key, value] : expected) {
        const RoomValue* current = properties.Find(key);
        if (value.IsNull() ? current != nullptr : !current || !(*current == value)) return false;
    }
    return true;
}

}  // namespace

void RoomServer::SetProperties(Session& s, const RoomTable& params) {
    if (s.Room.empty()) {
        Drop(s, "properties outside a room");
        Respond(s, room::OpCode::SetProperties, room::ReturnCode::InvalidOperation, "Not in a room");
        return;
    }
    const auto* propsValue = params.Find(room::Key::Properties);
    if (propsValue && !propsValue->AsTable()) {
        Drop(s, "properties that are not a table");
        Respond(s, room::OpCode::SetProperties, room::ReturnCode::InvalidParameters, "Bad properties");
        return;
    }
    std::optional<RoomTable> ownProps;
    const RoomTable* props = propsValue ? propsValue->AsTable() : nullptr;
    const auto* targetValue = params.Find(room::Key::TargetActor);
    // A member that names its own id again gets the one the web service gave it.
    if (props && targetValue && s.UserId && props->Contains(PlayerPropertiesCode::Id)) {
        ownProps = *props;
        StampUserId(s, *ownProps);
        props = &*ownProps;
    }
    ServerRoom& room = _rooms.at(s.Room);
    RoomTable changed;
    if (targetValue) {
        const auto* target = targetValue->As<int32_t>();
        // A member changes its own properties only.
        if (!target || *target != s.Actor) {
            Drop(s, "properties of another member");
            Respond(s, room::OpCode::SetProperties, room::ReturnCode::InvalidParameters, "Not your properties");
            return;
        }
        const auto* nickValue = params.Find(room::Key::NickName);
        const std::string* nick = nickValue ? nickValue->As<std::string>() : nullptr;
        if (nickValue && (!nick || nick->size() > room::MaxNickNameLength)) {
            Drop(s, "unusable nickname");
            Respond(s, room::OpCode::SetProperties, room::ReturnCode::InvalidParameters, "Bad nickname");
            return;
        }
        Member& member = room.Members.at(s.Actor);
        if (props) {
            Member changedMember = member;
            changedMember.Properties.Merge(*props);
            if (std::string refusal = CheckMemberFits(room, s.Actor, changedMember); !refusal.empty()) {
                Drop(s, "properties refused: " + refusal);
                Respond(s, room::OpCode::SetProperties, room::ReturnCode::InvalidParameters, "Properties refused: " + refusal);
                return;
            }
            member.Properties = std::move(changedMember.Properties);
        }
        if (nick) member.NickName = *nick;
        changed.Set(room::Key::TargetActor, s.Actor);
        if (nick) changed.Set(room::Key::NickName, *nick);
    } else if (props) {
        // The member that lost learns what the room holds (a null for a key it lacks), so its
        // copy, which took the set at once, comes back to the room's.
        const auto refuse = [&](const char* message) {
            RoomTable held;
            for (const auto& [key, value] : *props) {
                const RoomValue* current = room.Properties.Find(key);
                held.Set(key, current ? *current : RoomValue());
            }
            Respond(s, room::OpCode::SetProperties, room::ReturnCode::ExpectedValuesDiffer, message);
            RoomTable answer;
            answer.Set(room::Key::Properties, held);
            SendEvent({room.Members.at(s.Actor).Peer}, room::EventCode::PropertiesChanged, answer, true);
        };
        const auto* expectedValue = params.Find(room::Key::ExpectedProperties);
        const RoomTable* expected = expectedValue ? expectedValue->AsTable() : nullptr;
        if (expectedValue && !expected) {
            Drop(s, "expected properties that are not a table");
            Respond(s, room::OpCode::SetProperties, room::ReturnCode::InvalidParameters, "Bad expected properties");
            return;
        }
        // A key once set under a condition is a claim: it changes only under a condition again,
        // so no member overwrites (or clears) what another claimed by a plain set.
        for (const auto& [key, value] : *props) {
            const bool claimed = std::find(room.ClaimedKeys.begin(), room.ClaimedKeys.end(), key) != room.ClaimedKeys.end();
            if (claimed && (!expected || !expected->Contains(key))) {
                LogLine("actor " + std::to_string(s.Actor) + " set a claimed room property without its condition: refused");
                refuse("A claimed property changes only with its expected value");
                return;
            }
        }
        if (expected && !HoldsExpected(room.Properties, *expected)) {
            refuse("The room's properties differ from the expected ones");
            return;
        }
        if (expected)
            for (const auto& [key, value] : *props)
                if (expected->Contains(key) &&
                    std::find(room.ClaimedKeys.begin(), room.ClaimedKeys.end(), key) == room.ClaimedKeys.end())
                    room.ClaimedKeys.push_back(key);
        RoomTable merged = room.Properties;
        merged.Merge(*props);
        if (EncodedSize(merged) > MaxRoomPropertiesBytes) {
            Drop(s, "room properties beyond the size limit");
            Respond(s, room::OpCode::SetProperties, room::ReturnCode::InvalidParameters, "Properties too large");
            return;
        }
        room.Properties = std::move(merged);
    }
    if (props) changed.Set(room::Key::Properties, *props);
    // A conditional set that applied goes to its sender too, which learns that it won. Plain
    // sets are not echoed: an echo of an older stamp would outdate the sender's newer one.
    const bool toSender = !targetValue && params.Contains(room::Key::ExpectedProperties);
    std::vector<ENetPeer*> peers;
    for (const auto& [a, m] : room.Members)
        if (a != s.Actor || toSender) peers.push_back(m.Peer);
    SendEvent(peers, room::EventCode::PropertiesChanged, changed, true);
}

void RoomServer::LeaveRoom(Session& s, const std::string& reason) {
    if (s.Room.empty()) return;
    auto it = _rooms.find(s.Room);
    const int32_t actor = s.Actor;
    s.Room.clear();
    s.Actor = 0;
    if (it == _rooms.end()) return;
    ServerRoom& room = it->second;
    room.Members.erase(actor);
    LogLine("leave room " + Printable(room.Name) + " actor " + std::to_string(actor) + " (" + reason + ")");
    RoomTable left;
    left.Set(room::Key::ActorNumber, actor);
    std::vector<ENetPeer*> peers;
    for (const auto& [a, m] : room.Members) peers.push_back(m.Peer);
    SendEvent(peers, room::EventCode::Leave, left, true);
    if (room.Members.empty()) {
        LogLine("room closed " + Printable(room.Name));
        _rooms.erase(it);
    }
}

}  // namespace cv::roomd
