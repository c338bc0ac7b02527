// Fuzz target of the room client's binary decoder: an input that begins "CV" is read as a
// packet, any other as a lone value. The encoding has one form per value, so whatever
// decodes must encode back to the very bytes it came from, and the size the writer computes
// beforehand must be the size it writes.
#include <algorithm>

#include "FuzzCheck.h"
#include "platform/realtime/RoomEncoding.h"
#include "platform/realtime/RoomProtocol.h"

using namespace cv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    if (size >= 2 && data[0] == 'C' && data[1] == 'V') {
        room::Packet packet;
        try {
            packet = room::DecodePacket(bytes);
        } catch (const RoomEncodingError&) {
            return 0;
        }
        const std::vector<uint8_t> again = room::EncodePacket(packet);
        CV_FUZZ_CHECK(std::ranges::equal(again, bytes), "a decoded packet encodes back to its bytes");
        return 0;
    }
    RoomValue value;
    try {
        value = RoomEncoding::DecodeValue(bytes);
    } catch (const RoomEncodingError&) {
        return 0;
    }
    CV_FUZZ_CHECK(RoomWriter::SizeOf(value) == size, "the computed size of a decoded value is its encoded size");
    CV_FUZZ_CHECK(std::ranges::equal(RoomEncoding::EncodeValue(value), bytes), "a decoded value encodes back to its bytes");
    if (const RoomTable* table = value.AsTable()) {
        const RoomTable direct = RoomEncoding::DecodeTable(bytes);
        CV_FUZZ_CHECK(std::ranges::equal(RoomEncoding::EncodeTable(direct), bytes) && direct.Size() == table->Size(),
                    "a table reads the same as a table and as a value");
    }
    return 0;
}
