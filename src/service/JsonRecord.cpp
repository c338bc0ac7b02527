/*
 * Holds the shared helpers for JSON records: guarded parsing, writing, error messages and Base64.
 * ParseText checks the nesting before it hands text to the library, and library exceptions leave
 * as this program's own error types. WrongType quotes the offending value through QuotedValue,
 * whose walk stops early, so a message stays short whatever the size of the value.
 */
#include "service/JsonRecord.h"

#include <cstdlib>

namespace cv::json {

namespace {

constexpr size_t QuotedLength = 60;

// The first `length` bytes of a text, cut back to a character boundary and marked when cut.
std::string Prefix(std::string_view text, size_t length) {
    // UTF-8 continuation bytes have the form 10xxxxxx. If byte 60 is the second half of a two-byte
    // character, the cut moves back to 59 and the character is dropped whole.
    if (text.size() <= length) return std::string(text);
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    return std::string(text.substr(0, length)) + "...";
}

// Writes the start of a value's compact text, stopping soon after `limit` bytes: an error
// message never writes out a whole large or deep value.
void WritePrefix(const JsonValue& value, std::string& out, size_t limit, int depth) {
    if (out.size() > limit) return;
    if (depth > MaxDepth) {
        out += "...";
        return;
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // One byte more than the limit is kept, so the output still runs past the limit and
        // QuotedValue marks it as cut.
        JsonValue cut = text.size() > limit ? text.substr(0, limit + 1) : text;
        // The cut may split a character, and the default strict dump would throw on that; the
        // replace handler writes a substitute character instead.
        out += cut.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            // The closing bracket is still added after this break, but it lands beyond the limit,
            // where QuotedValue cuts it off.
            if (out.size() > limit) break;
            if (!first) out += ',';
            first = false;
            WritePrefix(item, out, limit, depth + 1);
        }
        out += ']';
    } else if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            if (out.size() > limit) break;
            if (!first) out += ',';
            first = false;
            // Wrapping the key as a value sends it through the string branch, so it is escaped and
            // shortened too.
            WritePrefix(JsonValue(key), out, limit, depth + 1);
            out += ':';
            WritePrefix(item, out, limit, depth + 1);
        }
        out += '}';
    } else {
        out += value.dump();
    }
}

// The deepest nesting of arrays and objects in a text, counted without parsing it (so that
// the parser never sees text deeper than it may go); stops once past MaxDepth.
bool NestsTooDeeply(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string. Brackets inside strings
            // do not count: {"a":"[\"["} has depth 1.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::string QuotedText(std::string_view text) { return "'" + Prefix(text, QuotedLength) + "'"; }

std::string QuotedValue(const JsonValue& value) {
    std::string text;
    WritePrefix(value, text, QuotedLength, 0);
    return Prefix(text, QuotedLength);
}

// False means that there is no value: blank text, which leaves the output untouched, or a literal
// null. The failure text is put directly in front of the message, so it must bring its own
// separator.
bool ParseText(std::string_view text, JsonValue& value, std::string_view failure) {
    size_t begin = text.find_first_not_of(" \t\r\n\f\v");
    if (begin == std::string_view::npos) return false;
    text.remove_prefix(begin);
    if (NestsTooDeeply(text))
        throw JsonParseError(std::string(failure) + "nested deeper than " + std::to_string(MaxDepth) + " levels");
    try {
        value = JsonValue::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& error) {
        // The library's message ends with the token it last read, which may be a whole text.
        throw JsonParseError(std::string(failure) + Prefix(error.what(), 160));
    }
    return !value.is_null();
}

void WriteTree(JsonWriter& out, const JsonValue& value) {
    try {
        // The dump throws on strings that are not valid UTF-8.
        out.Raw(value.dump());
    } catch (const nlohmann::json::exception& error) {
        throw JsonWriteError(error.what());
    }
}

// Never returns. The number check of a record, given the string abc, would report: Expected
// number, found string "abc".
void WrongType(const char* expected, const JsonValue& value) {
    throw JsonParseError(std::string("Expected ") + expected + ", found " + value.type_name() + " " + QuotedValue(value));
}

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string Base64Encode(const std::vector<uint8_t>& bytes) {
    std::string out;
    // Rounds up to whole groups of four: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for an empty input.
    for (; i + 2 < bytes.size(); i += 3) {
        // Three bytes form 24 bits, read as four 6-bit digits: 77, 97, 110 give 19, 22, 5, 46,
        // which is "TWFu".
        uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One byte left over fills two digits, two bytes fill three, and = completes the group: 77
    // gives "TQ==", and 77, 97 give "TWE=".
    if (i + 1 == bytes.size()) {
        uint32_t v = bytes[i] << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// Line breaks and blanks are skipped, and missing padding is accepted. Any other foreign
// character, a digit after = or more than two = throws.
std::vector<uint8_t> Base64Decode(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<uint8_t> out;
    uint32_t buffer = 0;
    int bits = 0;
    size_t padding = 0;
    for (char c : text) {
        if (c == '=') {
            ++padding;
            continue;
        }
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        int v = value(c);
        if (v < 0 || padding > 0) throw JsonParseError("Invalid Base64 text");
        // Digits enter from the right, and a byte leaves as soon as 8 bits are waiting. For
        // "TQ==", 19 and 16 make 12 bits with the value 1232; shifted right by 4 that is 77, and
        // the 4 bits left over are dropped. Bits already used may run off the top of the unsigned
        // buffer without harm.
        buffer = (buffer << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    if (padding > 2) throw JsonParseError("Invalid Base64 text");
    return out;
}

}  // namespace cv::json
