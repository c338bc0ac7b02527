/*
 * Runs one ENet client connection that moves only when Pump is called. The constructor merely
 * starts connecting; Pump then turns ENet events into connection flags and entries in Packets.
 * Requests go out through Encode and Send, and WaitResponse pumps while searching Packets for the
 * answer. Join chains these steps: connection, authentication, then the room request.
 */
#pragma once
// A scripted room member that speaks to roomd over bare ENet: it sends whatever bytes or
// requests a test gives it (a hostile member, a flooding one) and records every packet it
// receives with its channel and reliability, decoded where it can be.
#include <enet/enet.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/realtime/EnetLibrary.h"
#include "platform/realtime/RoomProtocol.h"
#include "support/RoomdProcess.h"

namespace cv::test {

class RawRoomPeer {
public:
    struct Received {
        uint8_t Channel = 0;
        bool Reliable = false;
        // A packet that fails to decode still gets an entry, so the count of packets and their
        // channels stay complete.
        std::optional<room::Packet> Packet;  // none when it could not be decoded
    };

    explicit RawRoomPeer(uint16_t port) {
        EnetLibrary::EnsureInitialized();
        // A null address makes this a client-only host, with room for a single peer and no
        // bandwidth limits.
        _host = enet_host_create(nullptr, 1, room::ChannelCount, 0, 0);
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = port;
        _peer = enet_host_connect(_host, &address, room::ChannelCount, 0);
    }
    ~RawRoomPeer() {
        // Disconnecting now sends the notice at once without waiting for an acknowledgement; it
        // must come before the host is destroyed, which also frees the peer.
        if (_peer && _connected) enet_peer_disconnect_now(_peer, 0);
        enet_host_destroy(_host);
    }
    // The object owns its ENet host, so a copy would destroy the same host twice.
    RawRoomPeer(const RawRoomPeer&) = delete;
    RawRoomPeer& operator=(const RawRoomPeer&) = delete;

    bool Connected() const { return _connected; }
    // Stays true after a disconnect, which tells a peer that was dropped from one that never got
    // in.
    bool EverConnected() const { return _everConnected; }
    void Pump() {
        ENetEvent ev;
        // The zero timeout makes this non-blocking: it handles the events that are ready and
        // returns.
        while (enet_host_service(_host, &ev, 0) > 0) {
            if (ev.type == ENET_EVENT_TYPE_CONNECT) _connected = _everConnected = true;
            if (ev.type == ENET_EVENT_TYPE_DISCONNECT) _connected = false;
            if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                Received entry;
                entry.Channel = ev.channelID;
                entry.Reliable = (ev.packet->flags & ENET_PACKET_FLAG_RELIABLE) != 0;
                try {
                    entry.Packet = room::DecodePacket(std::span<const uint8_t>(ev.packet->data, ev.packet->dataLength));
                } catch (const RoomEncodingError&) {
                }
                Packets.push_back(std::move(entry));
                // ENet hands a received packet over to the receiver, which must destroy it; the
                // entry keeps only what was copied or decoded before this.
                enet_packet_destroy(ev.packet);
            }
        }
    }
    void Send(const std::vector<uint8_t>& bytes, bool reliable, uint8_t channel = room::Channel) {
        ENetPacket* p = enet_packet_create(bytes.empty() ? nullptr : bytes.data(), bytes.size(),
                                           reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        // ENet takes ownership of the packet only when the send succeeds, so a refused one, for
        // instance before the connection is up, must be freed here.
        if (enet_peer_send(_peer, channel, p) != 0) enet_packet_destroy(p);
        // Puts the data on the wire now instead of at the next Pump.
        enet_host_flush(_host);
    }
    void Request(uint8_t op, RoomTable params, bool reliable = true) { Send(Encode(op, std::move(params)), reliable); }
    static std::vector<uint8_t> Encode(uint8_t op, RoomTable params) {
        room::Packet p;
        p.Kind = room::PacketKind::Request;
        p.Code = op;
        p.Parameters = std::move(params);
        return room::EncodePacket(p);
    }

    // The first response to `op` received from `from` on; waits for it, bounded.
    const room::Packet* WaitResponse(uint8_t op, size_t from = 0, int timeoutMs = 5000) {
        // The result points into Packets, so a later Pump that adds an entry may leave it
        // dangling; copy what is needed before pumping again. It stays null on a timeout.
        const room::Packet* found = nullptr;
        PollUntil([&] {
            // Rescans from the given index after each pump. With 3 packets already held, passing 3
            // ignores an older answer to the same operation.
            for (size_t i = from; i < Packets.size(); ++i) {
                const auto& p = Packets[i].Packet;
                if (p && p->Kind == room::PacketKind::Response && p->Code == op) {
                    found = &*p;
                    return true;
                }
            }
            return false;
        }, [&] { Pump(); }, timeoutMs);
        return found;
    }
    // Connects, authenticates and asks to join `roomName` with `properties`; the join's answer,
    // or null when none came.
    const room::Packet* Join(const std::string& roomName, RoomTable properties = {}, const std::string& nick = "raw") {
        if (!PollUntil([&] { return _connected; }, [&] { Pump(); })) return nullptr;
        // Taken before the request is sent, so only answers that arrive afterwards can match.
        const size_t before = Packets.size();
        Request(room::OpCode::Authenticate, RoomTable{{room::Key::AppId, "app"}, {room::Key::AppVersion, "1.0"}});
        // Only the arrival of an answer is checked here, not whether it reports success.
        if (!WaitResponse(room::OpCode::Authenticate, before)) return nullptr;
        const size_t joinFrom = Packets.size();
        Request(room::OpCode::JoinOrCreate, RoomTable{{room::Key::RoomName, roomName},
                                                      {room::Key::NickName, nick},
                                                      {room::Key::Properties, std::move(properties)}});
        return WaitResponse(room::OpCode::JoinOrCreate, joinFrom);
    }

    std::vector<Received> Packets;

private:
    ENetHost* _host = nullptr;
    ENetPeer* _peer = nullptr;
    bool _connected = false;
    bool _everConnected = false;
};

}  // namespace cv::test
