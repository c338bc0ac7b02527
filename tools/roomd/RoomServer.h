#pragma once
// The room server: named rooms of members that exchange events, over ENet.
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "MemberAuthenticator.h"
#include "platform/realtime/RoomProtocol.h"
#include "service/connection/RoomTable.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetPacket;

namespace cv::roomd {

struct ServerOptions {
    std::string BindAddress = "127.0.0.1";
    uint16_t Port = room::DefaultPort;
    // Time after which a member that stops answering is dropped; well inside the client's
    // 20 seconds of reconnecting, so a lost member is gone before it comes back.
    uint32_t PeerTimeoutMs = room::DefaultPeerTimeoutMs;
    size_t MaxPeers = 256;
    // Largest packet received or sent; a full table sync is the largest real message.
    size_t MaxMessageBytes = room::DefaultMaxMessageBytes;
    // A member may send this many packets a second on average, in bursts of up to
    // BurstPackets; one that sends faster is dropped.
    uint32_t PacketsPerSecond = 200;
    uint32_t BurstPackets = 600;
    // What all members of one room may hold in properties together: every join answer
    // carries them all, so it must stay sendable.
    size_t RoomMemberPropertiesBytes = 128 * 1024;
    // ENet's bandwidth limits in bytes a second (0: unlimited) and the socket buffers.
    uint32_t IncomingBandwidth = 0;
    uint32_t OutgoingBandwidth = 0;
    int SocketBufferBytes = room::DefaultSocketBufferBytes;
    // The web service's current-user call: a member is let in only with a session token that
    // it accepts, and its "id" property is the user id the call answers. Empty: members are
    // not authenticated and each declares its own id.
    std::string AuthUrl;
    // How long one such check may take before the member is refused.
    uint32_t AuthTimeoutMs = 5000;
};

class RoomServer {
public:
    explicit RoomServer(ServerOptions options);
    ~RoomServer();

    // Binds the port; false (with a logged reason) when it cannot.
    bool Start();
    // The bound port (the chosen one when 0 was asked for).
    uint16_t Port() const { return _port; }
    // Serves until Stop() is called (from a signal handler, for instance).
    void Run();
    void Stop() { _stop = true; }

    // The peer events the serving loop handles, callable in-process too (the fuzz target
    // feeds them packets without a socket): a peer that connected, one that is gone, and the
    // bytes of one packet received from a connected peer.
    void OnConnect(_ENetPeer* peer);
    void OnDisconnect(_ENetPeer* peer);
    void Receive(_ENetPeer* peer, std::span<const uint8_t> data, bool reliable);

private:
    struct Member {
        _ENetPeer* Peer = nullptr;
        std::string NickName;
        RoomTable Properties;
    };
    struct ServerRoom {
        std::string Name;
        int32_t NextActor = 1;
        std::map<int32_t, Member> Members;
        RoomTable Properties;
        // Keys set under a condition (claims), which plain sets no longer change.
        std::vector<RoomKey> ClaimedKeys;
    };
    struct Session {
        _ENetPeer* Peer = nullptr;
        // Names the session across a check at the web service, which it may not outlive.
        uint64_t Serial = 0;
        std::string Address;
        bool Authenticated = false;
        bool Authenticating = false;
        // The web service's user id of the member (with an authenticating server).
        std::optional<int32_t> UserId;
        std::string Room;
        int32_t Actor = 0;
        // The rate limit's bucket: packets it may still send, refilled with time.
        double Allowance = 0;
        uint32_t AllowanceAt = 0;
        // Packets for this member that ENet has not been handed yet, oldest first, each held
        // by one reference of ours (see Feed).
        std::deque<_ENetPacket*> Backlog;
        ~Session();
    };

    void Drop(const Session& session, const std::string& reason);
    void Respond(const Session& session, uint8_t opCode, int16_t returnCode, const std::string& message,
                 RoomTable params = {});
    // Encodes once and hands one reference-counted packet to every receiver; false (with a
    // logged reason) when the packet cannot be encoded or is too large to send.
    bool Broadcast(const std::vector<_ENetPeer*>& peers, const room::Packet& packet, bool reliable);
    void SendEvent(const std::vector<_ENetPeer*>& peers, uint8_t code, const RoomTable& params, bool reliable);
    void Send(_ENetPeer* peer, const room::Packet& packet, bool reliable);
    // Hands a member's backlog to ENet while ENet's own queue for it stays short.
    static void Feed(Session& s);
    bool AnyBacklog() const;
    bool WithinRate(Session& s);
    void Expel(_ENetPeer* peer, const std::string& reason);
    // The encoded size of a table; SIZE_MAX when it cannot be encoded.
    size_t EncodedSize(const RoomTable& table) const;
    // Whether a member's entry still fits into a join answer and a join event, and the room's
    // members' properties stay inside their budget.
    std::string CheckMemberFits(const ServerRoom& room, int32_t actor, const Member& member) const;

    void Authenticate(Session& s, const RoomTable& params);
    // Answers the sessions whose check at the web service has ended.
    void TakeAuthentications();
    void RespondAuthenticated(Session& s);
    // A member's own properties as the server keeps them: an authenticated member's "id" is
    // the web service's user id, whatever it sent.
    void StampUserId(const Session& s, RoomTable& properties) const;
    void JoinOrCreate(Session& s, const RoomTable& params);
    void RaiseEvent(Session& s, const RoomTable& params, bool reliable);
    void SetProperties(Session& s, const RoomTable& params);
    void LeaveRoom(Session& s, const std::string& reason);
    RoomTable MemberInfo(int32_t actor, const Member& member) const;

    ServerOptions _options;
    _ENetHost* _host = nullptr;
    uint16_t _port = 0;
    std::atomic<bool> _stop{false};
    std::map<_ENetPeer*, std::unique_ptr<Session>> _sessions;
    std::map<std::string, ServerRoom> _rooms;
    std::unique_ptr<MemberAuthenticator> _authenticator;
    uint64_t _nextSerial = 1;
};

// One line of the server's log on standard output. Every outside text in it goes through
// Printable (control characters escaped), so a name cannot forge log lines.
void LogLine(const std::string& line);
std::string Printable(const std::string& text);

}  // namespace cv::roomd
