#include "service/json/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <limits>

// For the library's own number texts and their layout, so that the bytes match its dump exactly.
#include <nlohmann/json.hpp>

#include "base/Errors.h"

namespace cv {

void JsonWriter::BeginObject() {
    Separate();
    _out += '{';
    _needComma = false;
}

void JsonWriter::EndObject() {
    _out += '}';
    _needComma = true;
}

void JsonWriter::BeginArray() {
    Separate();
    _out += '[';
    _needComma = false;
}

void JsonWriter::EndArray() {
    _out += ']';
    _needComma = true;
}

void JsonWriter::Key(std::string_view name) {
    Separate();
    Quote(name);
    _out += ':';
    _needComma = false;
}

void JsonWriter::Null() {
    Separate();
    _out += "null";
}

void JsonWriter::Bool(bool value) {
    Separate();
    _out += value ? "true" : "false";
}

void JsonWriter::Int(int64_t value) {
    Separate();
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, result.ptr);
}

void JsonWriter::UInt(uint64_t value) {
    Separate();
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, result.ptr);
}

void JsonWriter::Double(double value) {
    Separate();
    if (!std::isfinite(value)) {
        _out += "null";
        return;
    }
    char buffer[64];
    char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, end);
}

void JsonWriter::Float(float value) {
    if (!std::isfinite(value)) return Null();
    Separate();
    if (std::signbit(value)) {
        _out += '-';
        value = -value;
    }
    if (value == 0) {
        _out += "0.0";
        return;
    }
    // The float's shortest text (fixed or scientific, whichever std::to_chars finds shorter)
    // is taken apart into its digits and their decimal exponent, which the library lays out
    // as it lays out a double's: the bytes its dump gives for the double that text spells,
    // without the detour through that double.
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    char digits[64];
    int length = 0;
    int exponent = 0;
    bool point = false;
    const char* c = text;
    for (; c != end && *c != 'e'; ++c) {
        if (*c == '.') {
            point = true;
        } else if (length > 0 || *c != '0') {
            digits[length++] = *c;
            if (point) --exponent;
        } else if (point) {
            --exponent;  // a leading zero after the point
        }
    }
    if (c != end) {
        int scientific = 0;
        std::from_chars(c + 1 + (c[1] == '+'), end, scientific);
        exponent += scientific;
    }
    while (length > 1 && digits[length - 1] == '0') {
        --length;
        ++exponent;
    }
    char* written = nlohmann::detail::dtoa_impl::format_buffer(digits, length, exponent, -4, std::numeric_limits<double>::digits10);
    _out.append(digits, written);
}

void JsonWriter::String(std::string_view text) {
    Separate();
    Quote(text);
}

void JsonWriter::Raw(std::string_view json) {
    Separate();
    _out += json;
}

namespace {

// The length of the valid UTF-8 sequence that starts at `at`, or 0 (overlong forms,
// surrogates, code points past U+10FFFF and cut sequences are invalid).
size_t SequenceLength(std::string_view text, size_t at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    auto continuation = [&](size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    unsigned char lead = byte(at);
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(at + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(at + 1) || !continuation(at + 2)) return 0;
        unsigned char second = byte(at + 1);
        if (lead == 0xE0 && second < 0xA0) return 0;   // overlong
        if (lead == 0xED && second >= 0xA0) return 0;  // surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(at + 1) || !continuation(at + 2) || !continuation(at + 3)) return 0;
        unsigned char second = byte(at + 1);
        if (lead == 0xF0 && second < 0x90) return 0;   // overlong
        if (lead == 0xF4 && second >= 0x90) return 0;  // past U+10FFFF
        return 4;
    }
    return 0;
}

}  // namespace

void JsonWriter::Quote(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    _out += '"';
    size_t plain = 0;  // start of the run of bytes copied as they are
    auto flush = [&](size_t end) { _out.append(text.data() + plain, end - plain); };
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            size_t length = SequenceLength(text, i);
            if (length == 0)
                throw JsonWriteError("Text is not valid UTF-8 at byte " + std::to_string(i) + " of " +
                                     std::to_string(text.size()));
            i += length;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        flush(i);
        switch (c) {
            case '"': _out += "\\\""; break;
            case '\\': _out += "\\\\"; break;
            case '\b': _out += "\\b"; break;
            case '\f': _out += "\\f"; break;
            case '\n': _out += "\\n"; break;
            case '\r': _out += "\\r"; break;
            case '\t': _out += "\\t"; break;
            default:
                _out += "\\u00";
                _out += Hex[c >> 4];
                _out += Hex[c & 15];
        }
        plain = ++i;
    }
    flush(text.size());
    _out += '"';
}

}  // namespace cv
