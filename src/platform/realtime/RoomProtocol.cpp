/*
 * Frames a parameter table with a five-byte header, plus a return code and message in responses.
 * Both functions must keep the same field order, and decoding throws RoomEncodingError rather than
 * returning a partial packet.
 */
#include "platform/realtime/RoomProtocol.h"

namespace cv::room {

std::vector<uint8_t> EncodePacket(const Packet& packet) {
    RoomWriter w;
    // Header 5, return code 2 and message length 4: a response with empty message and table takes
    // 5 + 6 + 5 = 16 bytes.
    w.Reserve(5 + (packet.Kind == PacketKind::Response ? 6 + packet.Message.size() : 0) +
              RoomWriter::SizeOf(packet.Parameters));
    w.WriteU8('C');
    w.WriteU8('V');
    w.WriteU8(ProtocolVersion);
    w.WriteU8(static_cast<uint8_t>(packet.Kind));
    w.WriteU8(packet.Code);
    if (packet.Kind == PacketKind::Response) {
        w.WriteI16(packet.ReturnCode);
        w.WriteString(packet.Message);
    }
    w.WriteTable(packet.Parameters);
    return w.Take();
}

Packet DecodePacket(std::span<const uint8_t> data) {
    if (data.size() > MaxPacketSize) throw RoomEncodingError("Packet too large: " + std::to_string(data.size()));
    RoomReader r(data);
    // Covers the five header bytes, so the single-byte reads below cannot run short.
    if (r.Remaining() < 5) throw RoomEncodingError("Packet too short: " + std::to_string(data.size()) + " bytes");
    if (r.ReadU8() != 'C' || r.ReadU8() != 'V') throw RoomEncodingError("Not a room packet");
    const uint8_t version = r.ReadU8();
    if (version != ProtocolVersion) throw RoomEncodingError("Unknown protocol version " + std::to_string(version));
    Packet packet;
    const uint8_t kind = r.ReadU8();
    // Keeps the cast below within the three PacketKind values.
    if (kind < 1 || kind > 3) throw RoomEncodingError("Unknown packet kind " + std::to_string(kind));
    packet.Kind = static_cast<PacketKind>(kind);
    packet.Code = r.ReadU8();
    if (packet.Kind == PacketKind::Response) {
        packet.ReturnCode = r.ReadI16();
        packet.Message = r.ReadString();
    }
    packet.Parameters = r.ReadTable();
    r.ExpectEnd();
    return packet;
}

}  // namespace cv::room
