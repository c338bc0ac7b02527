#pragma once
// The packets the room client and the room server exchange over ENet.
//
//   packet := 'C' 'V' version:u8 kind:u8 code:u8 [returnCode:i16 message:string] parameters:table
//
// The return code and message are present in responses only. Requests travel from the
// client to the server, responses and events from the server to the client. Reliable and
// unreliable (sequenced) packets share channel 0, so their order is kept: an unreliable move
// sent before a reliable drop is never applied after it (ENet discards it instead).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/realtime/RoomEncoding.h"
#include "service/connection/RoomTable.h"

namespace cv::room {

constexpr uint8_t ProtocolVersion = 1;
constexpr size_t ChannelCount = 1;
constexpr uint8_t Channel = 0;
// Largest packet the decoder accepts at all.
constexpr size_t MaxPacketSize = 1 << 20;
// Largest packet the server relays by default: room for a full table sync.
constexpr size_t DefaultMaxMessageBytes = 256 * 1024;
// Time after which either side counts an unanswering peer as lost.
constexpr uint32_t DefaultPeerTimeoutMs = 10000;
// Socket buffers of both sides: a burst of events to a full room must not overflow them.
constexpr int DefaultSocketBufferBytes = 4 * 1024 * 1024;
constexpr uint16_t DefaultPort = 5055;

enum class PacketKind : uint8_t { Request = 1, Response = 2, Event = 3 };

// Operations a client asks of the server.
namespace OpCode {
constexpr uint8_t Authenticate = 230;
constexpr uint8_t JoinOrCreate = 226;
constexpr uint8_t Leave = 254;
constexpr uint8_t RaiseEvent = 253;
constexpr uint8_t SetProperties = 252;
}  // namespace OpCode

// Events of the service itself. Custom events of the application use codes below 200.
namespace EventCode {
constexpr uint8_t Join = 255;
constexpr uint8_t Leave = 254;
constexpr uint8_t PropertiesChanged = 253;
constexpr uint8_t FirstReserved = 200;
}  // namespace EventCode

// Byte keys of request, response and event parameters.
namespace Key {
constexpr uint8_t ActorNumber = 254;      // int32: the sender, or the member who joined or left
constexpr uint8_t Data = 245;             // any value: the content of a custom event
constexpr uint8_t EventCode = 244;        // byte: the code of a raised event
constexpr uint8_t Receivers = 246;        // byte: 0 the others, 1 everybody
constexpr uint8_t RoomName = 255;         // string
constexpr uint8_t Properties = 251;       // table: properties to set, or changed properties
constexpr uint8_t NickName = 250;         // string
constexpr uint8_t MemberInfo = 249;       // table: NickName, Properties, ActorNumber of one member
constexpr uint8_t RoomProperties = 248;   // table
constexpr uint8_t ActorList = 247;        // int32 array: actor numbers of the room's members
constexpr uint8_t Members = 252;          // table: int32 actor number -> member info
constexpr uint8_t TargetActor = 253;      // int32: whose properties changed; absent for the room's
constexpr uint8_t AppId = 220;            // string
constexpr uint8_t AppVersion = 221;       // string
constexpr uint8_t Region = 210;           // string
constexpr uint8_t AuthToken = 222;        // string: the member's session token at the web service
constexpr uint8_t MaxMessageBytes = 223;  // int32: the largest packet the server receives or relays
// table: values the room's properties must hold for a set to apply; a null value stands for
// a key the room must not hold yet
constexpr uint8_t ExpectedProperties = 231;
}  // namespace Key

enum class Receivers : uint8_t { Others = 0, All = 1 };

namespace ReturnCode {
constexpr int16_t Ok = 0;
constexpr int16_t InvalidOperation = -2;
constexpr int16_t InvalidParameters = -6;
constexpr int16_t NotAuthenticated = -3;
constexpr int16_t ExpectedValuesDiffer = -4;
}  // namespace ReturnCode

constexpr size_t MaxRoomNameLength = 256;
constexpr size_t MaxNickNameLength = 256;

struct Packet {
    PacketKind Kind = PacketKind::Request;
    uint8_t Code = 0;
    int16_t ReturnCode = 0;
    std::string Message;
    RoomTable Parameters;
};

std::vector<uint8_t> EncodePacket(const Packet& packet);
// Reads one packet; fails with RoomEncodingError on anything malformed.
Packet DecodePacket(std::span<const uint8_t> data);

}  // namespace cv::room
