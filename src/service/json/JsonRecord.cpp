#include "service/json/JsonRecord.h"

#include <cstddef>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "base/Base64.h"

namespace cv::json {

namespace {

constexpr size_t QuotedLength = 60;

// The first `length` bytes of a text, cut back to a character boundary and marked when cut.
std::string Prefix(std::string_view text, size_t length) {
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
        JsonValue cut = text.size() > limit ? text.substr(0, limit + 1) : text;
        out += cut.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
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
            WritePrefix(JsonValue(key), out, limit, depth + 1);
            out += ':';
            WritePrefix(item, out, limit, depth + 1);
        }
        out += '}';
    } else {
        out += value.dump();
    }
}

// Builds the tree of a text from the library's parse events, as the library's own tree
// parser does, but gathers the members of an object before it makes the object. The
// library's ordered object grows one member at a time and, its keys being const, copies
// every member with all it holds each time it grows: the element list of a table under an
// early key was copied whole twice per parse, which made reading half again as slow.
// A key given twice keeps its first place and its last value, as before. The library's
// parser keeps its own nesting on the heap, so text deeper than MaxDepth is refused here, as
// soon as the parse reaches that depth, and no deeper tree is ever built.
class TreeBuilder {
public:
    explicit TreeBuilder(std::string_view failure) : _failure(failure) {}

    using string_t = JsonValue::string_t;
    using binary_t = JsonValue::binary_t;

    bool null() { return Add(JsonValue(nullptr)); }
    bool boolean(bool v) { return Add(JsonValue(v)); }
    bool number_integer(JsonValue::number_integer_t v) { return Add(JsonValue(v)); }
    bool number_unsigned(JsonValue::number_unsigned_t v) { return Add(JsonValue(v)); }
    bool number_float(JsonValue::number_float_t v, const string_t&) { return Add(JsonValue(v)); }
    bool string(string_t& v) { return Add(JsonValue(std::move(v))); }
    bool binary(binary_t& v) { return Add(JsonValue::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(true); }
    bool key(string_t& k) {
        _frames[_depth - 1].Key = std::move(k);
        return true;
    }
    bool end_object() {
        Frame& frame = _frames[--_depth];
        JsonValue object = JsonValue::object();
        auto& members = object.get_ref<JsonValue::object_t&>();
        // Reserved whole, so the members never move and the index may refer to their keys.
        members.reserve(frame.Members.size());
        if (frame.Members.size() <= SmallObject) {
            for (auto& [name, value] : frame.Members) {
                auto found = members.find(name);
                if (found != members.end()) found->second = std::move(value);
                else members.emplace_back(std::move(name), std::move(value));
            }
        } else {
            // Looking each key up among all before it made an object cost time square in its
            // keys (20,000 keys took seconds); the index keeps it linear.
            _index.clear();
            _index.reserve(frame.Members.size());
            for (auto& [name, value] : frame.Members) {
                auto found = _index.find(std::string_view(name));
                if (found != _index.end()) {
                    (members.begin() + static_cast<std::ptrdiff_t>(found->second))->second = std::move(value);
                } else {
                    members.emplace_back(std::move(name), std::move(value));
                    _index.emplace(std::string_view(members.back().first), members.size() - 1);
                }
            }
            _index.clear();
        }
        frame.Members.clear();
        return Add(std::move(object));
    }
    bool start_array(std::size_t) { return Open(false); }
    bool end_array() {
        Frame& frame = _frames[--_depth];
        return Add(std::move(frame.Array));
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

    JsonValue& Result() { return _root; }

private:
    struct Frame {
        bool IsObject = false;
        std::string Key;
        std::vector<std::pair<std::string, JsonValue>> Members;
        JsonValue Array;
    };
    bool Open(bool isObject) {
        if (_depth >= static_cast<size_t>(MaxDepth))
            throw JsonParseError(std::string(_failure) + "nested deeper than " + std::to_string(MaxDepth) + " levels");
        // Frames are kept for reuse, so a list of small objects allocates no member lists.
        if (_depth == _frames.size()) _frames.emplace_back();
        Frame& frame = _frames[_depth++];
        frame.IsObject = isObject;
        if (!isObject) frame.Array = JsonValue::array();
        return true;
    }
    bool Add(JsonValue&& value) {
        if (_depth == 0) {
            _root = std::move(value);
            return true;
        }
        Frame& parent = _frames[_depth - 1];
        if (parent.IsObject) parent.Members.emplace_back(std::move(parent.Key), std::move(value));
        else parent.Array.get_ref<JsonValue::array_t&>().push_back(std::move(value));
        return true;
    }

    // Objects up to this many members find a repeated key by comparing it with the others.
    static constexpr size_t SmallObject = 16;

    std::string_view _failure;
    std::vector<Frame> _frames;
    // The position of each key among the members of the large object being made.
    std::unordered_map<std::string_view, size_t> _index;
    size_t _depth = 0;
    JsonValue _root;
};

}  // namespace

std::string QuotedText(std::string_view text) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) of a literal plus a string.
    std::string quoted(1, '\'');
    quoted += Prefix(text, QuotedLength);
    quoted += '\'';
    return quoted;
}

std::string QuotedValue(const JsonValue& value) {
    std::string text;
    WritePrefix(value, text, QuotedLength, 0);
    return Prefix(text, QuotedLength);
}

bool ParseText(std::string_view text, JsonValue& value, std::string_view failure) {
    // Only JSON's own whitespace surrounds a document: a form feed or a vertical tab is no
    // blank, so a text of nothing else is malformed rather than null.
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return false;
    text.remove_prefix(begin);
    // The library ends its input at a NUL byte and would take what stands before one for the
    // whole text ("123\0" as 123). No JSON text holds a raw NUL (a string escapes it), so one
    // anywhere is malformed; what follows the document is checked by the library itself.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw JsonParseError(std::string(failure) + "a NUL byte at offset " + std::to_string(begin + nul));
    // The library also skips a byte-order mark at the start of its input, which JSON does not allow.
    if (text.starts_with("\xEF\xBB\xBF"))
        throw JsonParseError(std::string(failure) + "a byte-order mark before the document");
    try {
        TreeBuilder builder(failure);
        JsonValue::sax_parse(text.begin(), text.end(), &builder);
        value = std::move(builder.Result());
    } catch (const nlohmann::json::exception& error) {
        // The library's message ends with the token it last read, which may be a whole text.
        throw JsonParseError(std::string(failure) + Prefix(error.what(), 160));
    }
    return !value.is_null();
}

void WriteTree(JsonWriter& out, const JsonValue& value) {
    try {
        out.Raw(value.dump());
    } catch (const nlohmann::json::exception& error) {
        throw JsonWriteError(error.what());
    }
}

void WrongType(const char* expected, const JsonValue& value) {
    throw JsonParseError(std::string("Expected ") + expected + ", found " + value.type_name() + " " + QuotedValue(value));
}

std::string Base64Encode(const std::vector<uint8_t>& bytes) { return Base64::Encode(bytes); }

std::vector<uint8_t> Base64Decode(std::string_view text) {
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
        int v = Base64::DigitValue(c);
        if (v < 0 || padding > 0) throw JsonParseError("Invalid Base64 text");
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
