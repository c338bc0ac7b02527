#pragma once
// The room server: named rooms of members that exchange events, over ENet.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/realtime/RoomProtocol.h"
#include "service/RoomTable.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetPacket;

namespace cv::roomd {

struct ServerOptions {
    std::string BindAddress = "127.0.0.1";
    uint16_t Port = room::DefaultPort;
    // Time after which a member that stops answering is dropped (0: ENet's default).
    uint32_t PeerTimeoutMs = 0;
    size_t MaxPeers = 256;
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
    };
    struct Session {
        _ENetPeer* Peer = nullptr;
        std::string Address;
        bool Authenticated = false;
        std::string Room;
        int32_t Actor = 0;
    };

    void OnConnect(_ENetPeer* peer);
    void OnDisconnect(_ENetPeer* peer);
    void OnReceive(_ENetPeer* peer, _ENetPacket* packet, uint8_t channel);
    void Drop(const Session& session, const std::string& reason);
    void Respond(const Session& session, uint8_t opCode, int16_t returnCode, const std::string& message,
                 RoomTable params = {});
    void SendEvent(_ENetPeer* peer, uint8_t code, const RoomTable& params, bool reliable);
    void Send(_ENetPeer* peer, const room::Packet& packet, bool reliable);

    void Authenticate(Session& s, const RoomTable& params);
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
};

// One line of the server's log on standard output; control characters of outside texts are
// replaced, so a name cannot forge log lines.
void LogLine(const std::string& line);
std::string Printable(const std::string& text);

}  // namespace cv::roomd
