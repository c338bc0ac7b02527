// Fuzz target of roomd's packet handling: a RoomServer without a socket, fed the packets of
// up to four members in-process. The members are ENet peers that never connected, so what
// the server answers is dropped by ENet itself. Through any sequence of packets, connects
// and disconnects the server must neither crash nor leak, whatever it refuses.
//
//   input  := options:u8 record*
//   record := op:u8 [length:u16 little-endian, bytes]   (op bits 0-1 member, bit 2 reliable,
//                                                        bit 3 the member disconnects and,
//                                                        at its next record, connects again)
//   options: bit 0 tight limits (3 packets in a burst, packets of 96 bytes, a small budget
//            for member properties), so the refusals are reached too.
#include <enet/enet.h>

#include <array>

#include "../../tools/roomd/RoomServer.h"
#include "FuzzCheck.h"
#include "platform/realtime/RoomProtocol.h"

using namespace cv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    roomd::ServerOptions options;
    options.PeerTimeoutMs = 0;
    options.PacketsPerSecond = 0;
    if (data[0] & 1) {
        options.PacketsPerSecond = 1;
        options.BurstPackets = 3;
        options.MaxMessageBytes = 96;
        options.RoomMemberPropertiesBytes = 64;
    }
    roomd::RoomServer server(options);
    std::array<ENetPeer, 4> peers{};
    std::array<bool, 4> connected{};
    size_t at = 1;
    while (at < size) {
        const uint8_t op = data[at++];
        const size_t member = op & 3;
        ENetPeer* peer = &peers[member];
        if (!connected[member]) {
            server.OnConnect(peer);
            connected[member] = true;
        }
        if (op & 8) {
            server.OnDisconnect(peer);
            connected[member] = false;
            continue;
        }
        if (size - at < 2) break;
        const size_t length = std::min<size_t>(data[at] | (data[at + 1] << 8), size - at - 2);
        at += 2;
        server.Receive(peer, std::span<const uint8_t>(data + at, length), (op & 4) != 0);
        at += length;
    }
    for (size_t member = 0; member < peers.size(); ++member)
        if (connected[member]) server.OnDisconnect(&peers[member]);
    return 0;
}
