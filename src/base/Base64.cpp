/*
 * Converts between bytes and Base64 text by passing each group of three bytes and four digits
 * through one 24-bit number. Encode pads a short last group with '='; Decode throws on the first
 * breach of the strict form and returns no partial result.
 */
#include "base/Base64.h"

#include <algorithm>

#include "base/Errors.h"

namespace cv {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

[[noreturn]] void Refuse() { throw ArgumentException("The input is not a valid Base-64 string."); }

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - i);
        // The first byte takes the top 8 bits, and missing bytes stay zero. The single byte 0x4D
        // gives 0x4D0000, whose digits 19 and 16 make "TQ==".
        uint32_t bits = static_cast<uint32_t>(bytes[i]) << 16;
        if (count > 1) bits |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (count > 2) bits |= bytes[i + 2];
        out += Alphabet[bits >> 18 & 63];
        out += Alphabet[bits >> 12 & 63];
        out += count > 1 ? Alphabet[bits >> 6 & 63] : '=';
        out += count > 2 ? Alphabet[bits & 63] : '=';
    }
    return out;
}

std::vector<uint8_t> Base64::Decode(std::string_view text) {
    // Empty text passes and decodes to no bytes.
    if (text.size() % 4 != 0) Refuse();
    const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3 - padding);
    for (size_t group = 0; group < text.size(); group += 4) {
        const bool last = group + 4 == text.size();
        const size_t digits = last ? 4 - padding : 4;
        uint32_t bits = 0;
        for (size_t i = 0; i < 4; ++i) {
            int value = 0;
            if (i < digits) {
                // A '=' anywhere but in the counted padding has no digit value, so "A===" is
                // refused here.
                value = DigitValue(text[group + i]);
                if (value < 0) Refuse();
            }
            // Padding shifts in zeros, so the bytes sit at the same positions in every group.
            bits = bits << 6 | static_cast<uint32_t>(value);
        }
        // A padded group carries 8 or 16 bits; what its last digit holds beyond them must be 0.
        if (digits == 3 && (bits & 0xFF) != 0) Refuse();
        // "TR==" gives 0x4D1000 and is refused; otherwise it would decode to the same byte as
        // "TQ==".
        if (digits == 2 && (bits & 0xFFFF) != 0) Refuse();
        out.push_back(static_cast<uint8_t>(bits >> 16));
        if (digits > 2) out.push_back(static_cast<uint8_t>(bits >> 8));
        if (digits > 3) out.push_back(static_cast<uint8_t>(bits));
    }
    return out;
}

}  // namespace cv
