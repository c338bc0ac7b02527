/*
 * Turns room tables and values into bytes and back. RoomWriter appends to one growing buffer,
 * while RoomReader moves _offset through a span it does not own, so the data must outlive the
 * reader. Tables and values call each other recursively on both sides, with a depth count that
 * bounds the nesting. SizeOf, the Write methods and the Read methods each spell out the same
 * layout, so a change to one type needs all three. The RoomEncoding functions handle whole
 * buffers: they size, reserve, write and take, or read and then require the end.
 */
#include "platform/realtime/RoomEncoding.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace cv {

// Copies the raw bytes and reverses them on big-endian hosts, so int16 0x0102 is appended as 02 01
// everywhere. Floats keep their exact bit pattern.
template <class T>
void RoomWriter::WriteLittleEndian(T v) {
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, &v, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
    _bytes.insert(_bytes.end(), raw, raw + sizeof(T));
}

namespace {

// Must match WriteKey: one type byte plus the payload. A text key adds a four-byte length, so
// "abc" takes 5 + 3 = 8 bytes.
size_t KeySize(const RoomKey& key) {
    switch (key.Type()) {
        case RoomKeyType::Byte: return 2;
        case RoomKeyType::Int16: return 3;
        case RoomKeyType::Int32: return 5;
        case RoomKeyType::Int64: return 9;
        case RoomKeyType::String: return 5 + key.As<std::string>()->size();
    }
    return 0;
}

}  // namespace

size_t RoomWriter::SizeOf(const RoomValue& value) {
    // Tables leave early because their own size already includes the type byte that is added below
    // for other values. Three 32-bit integers in an array take 1 + 4 + 12 = 17 bytes.
    if (const RoomTable* table = value.AsTable()) return SizeOf(*table);
    return 1 + std::visit(
                   [](const auto& v) -> size_t {
                       using T = std::decay_t<decltype(v)>;
                       if constexpr (std::is_same_v<T, std::monostate>) return 0;
                       else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, uint8_t>) return 1;
                       else if constexpr (std::is_arithmetic_v<T>) return sizeof(T);
                       else if constexpr (std::is_same_v<T, std::string>) return 4 + v.size();
                       else if constexpr (std::is_same_v<T, std::vector<bool>>) return 4 + v.size();
                       else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                           // The count, then a length and the bytes for each text: "a" and "bc"
                           // give 4 + 5 + 6 = 15, before the type byte.
                           size_t n = 4;
                           for (const auto& text : v) n += 4 + text.size();
                           return n;
                       } else if constexpr (std::is_same_v<T, std::shared_ptr<const RoomTable>>) return 0;
                       else return 4 + v.size() * sizeof(typename T::value_type);
                   },
                   value.Value());
}

size_t RoomWriter::SizeOf(const RoomTable& table) {
    // The type byte and the four-byte count, which an empty table has too. One Byte key with a
    // Bool value makes it 5 + 2 + 2 = 9.
    size_t n = 5;
    for (const auto& [key, value] : table) n += KeySize(key) + SizeOf(value);
    return n;
}

void RoomWriter::WriteI16(int16_t v) { WriteLittleEndian(v); }
void RoomWriter::WriteI32(int32_t v) { WriteLittleEndian(v); }
void RoomWriter::WriteU32(uint32_t v) { WriteLittleEndian(v); }
void RoomWriter::WriteI64(int64_t v) { WriteLittleEndian(v); }

void RoomWriter::WriteString(const std::string& v) {
    // A larger size would be cut by the cast below, and a reader would then take the rest of the
    // text for the next item.
    if (v.size() > UINT32_MAX) throw RoomEncodingError("Text too long to encode");
    WriteU32(static_cast<uint32_t>(v.size()));
    _bytes.insert(_bytes.end(), v.begin(), v.end());
}

// Writes the RoomValueType code, not the RoomKeyType one, since ReadKey switches on the codes that
// values use.
void RoomWriter::WriteKey(const RoomKey& key) {
    switch (key.Type()) {
        case RoomKeyType::Byte:
            WriteU8(static_cast<uint8_t>(RoomValueType::Byte));
            WriteU8(*key.As<uint8_t>());
            return;
        case RoomKeyType::Int16:
            WriteU8(static_cast<uint8_t>(RoomValueType::Int16));
            WriteI16(*key.As<int16_t>());
            return;
        case RoomKeyType::Int32:
            WriteU8(static_cast<uint8_t>(RoomValueType::Int32));
            WriteI32(*key.As<int32_t>());
            return;
        case RoomKeyType::Int64:
            WriteU8(static_cast<uint8_t>(RoomValueType::Int64));
            WriteI64(*key.As<int64_t>());
            return;
        case RoomKeyType::String:
            WriteU8(static_cast<uint8_t>(RoomValueType::String));
            WriteString(*key.As<std::string>());
            return;
    }
}

void RoomWriter::WriteTable(const RoomTable& table, int depth) {
    // The outermost table has depth 0, so 16 tables may nest and the 17th throws. ReadTableBody
    // applies the same two limits. When an inner table throws, the bytes of the outer ones are
    // already in the buffer.
    if (depth >= MaxDepth) throw RoomEncodingError("Room tables nested too deeply to encode");
    if (table.Size() > MaxTableEntries) throw RoomEncodingError("Room table too large to encode");
    WriteU8(static_cast<uint8_t>(RoomValueType::Table));
    WriteU32(static_cast<uint32_t>(table.Size()));
    for (const auto& [key, value] : table) {
        WriteKey(key);
        WriteValue(value, depth + 1);
    }
}

void RoomWriter::WriteValue(const RoomValue& value, int depth) {
    // WriteTable writes the type byte itself, so a table must not reach the one below.
    if (const RoomTable* table = value.AsTable()) {
        WriteTable(*table, depth);
        return;
    }
    WriteU8(static_cast<uint8_t>(value.Type()));
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
            } else if constexpr (std::is_same_v<T, bool>) {
                WriteU8(v ? 1 : 0);
            } else if constexpr (std::is_same_v<T, uint8_t>) {
                WriteU8(v);
            } else if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t> ||
                                 std::is_same_v<T, int64_t> || std::is_same_v<T, float> ||
                                 std::is_same_v<T, double>) {
                WriteLittleEndian(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                WriteString(v);
            } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
                WriteU32(static_cast<uint32_t>(v.size()));
                // A vector<bool> has no addressable bool items, so each flag goes out as a byte of
                // its own.
                for (bool b : v) WriteU8(b ? 1 : 0);
            } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                WriteU32(static_cast<uint32_t>(v.size()));
                for (const auto& s : v) WriteString(s);
            } else if constexpr (std::is_same_v<T, std::shared_ptr<const RoomTable>>) {
                // handled above
            } else {
                WriteU32(static_cast<uint32_t>(v.size()));
                // Item by item rather than as one block, so that each number gets its byte order
                // fixed on big-endian hosts.
                for (const auto& item : v) WriteLittleEndian(item);
            }
        },
        value.Value());
}

// ---- reader ----

void RoomReader::Fail(const std::string& message) const {
    // The position is where reading stood at the failure, which is past a type byte or length that
    // was already consumed.
    throw RoomEncodingError(message + " (at byte " + std::to_string(_offset) + " of " + std::to_string(_data.size()) +
                            ")");
}

void RoomReader::Need(size_t bytes, const char* what) const {
    // Compares with what is left instead of adding to _offset, so a huge size cannot wrap around.
    if (Remaining() < bytes) Fail(std::string("Truncated ") + what);
}

template <class T>
T RoomReader::ReadLittleEndian(const char* what) {
    // Runs before the copy, so a truncated number throws with _offset still at its first byte.
    Need(sizeof(T), what);
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, _data.data() + _offset, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
    _offset += sizeof(T);
    T v;
    std::memcpy(&v, raw, sizeof(T));
    return v;
}

uint8_t RoomReader::ReadU8() {
    Need(1, "byte");
    return _data[_offset++];
}
int16_t RoomReader::ReadI16() { return ReadLittleEndian<int16_t>("16-bit integer"); }
int32_t RoomReader::ReadI32() { return ReadLittleEndian<int32_t>("32-bit integer"); }
uint32_t RoomReader::ReadU32() { return ReadLittleEndian<uint32_t>("length"); }
int64_t RoomReader::ReadI64() { return ReadLittleEndian<int64_t>("64-bit integer"); }

uint32_t RoomReader::ReadCount(size_t itemSize, const char* what) {
    uint32_t count = ReadU32();
    // The product is formed in 64 bits: 0x40000001 items of 4 bytes would wrap to 4 in 32 bits and
    // pass. Callers reserve memory by this count, so the check also bounds their allocations by
    // the data left.
    if (itemSize > 0 && static_cast<uint64_t>(count) * itemSize > Remaining())
        Fail(std::string("Length of ") + what + " (" + std::to_string(count) + ") beyond the end of the data");
    return count;
}

std::string RoomReader::ReadStringPayload() {
    uint32_t length = ReadCount(1, "text");
    std::string text(reinterpret_cast<const char*>(_data.data() + _offset), length);
    // _offset moves only after this check, so the error names the first byte of the text.
    if (!RoomEncoding::IsUtf8(text)) Fail("Text is not UTF-8");
    _offset += length;
    return text;
}

std::string RoomReader::ReadString() { return ReadStringPayload(); }

template <class T>
std::vector<T> RoomReader::ReadScalarArray(const char* what) {
    // Covers the whole array, so the item reads below cannot run out of data.
    uint32_t count = ReadCount(sizeof(T), what);
    std::vector<T> items;
    items.reserve(count);
    for (uint32_t i = 0; i < count; ++i) items.push_back(ReadLittleEndian<T>(what));
    return items;
}

RoomKey RoomReader::ReadKey() {
    uint8_t type = ReadU8();
    switch (static_cast<RoomValueType>(type)) {
        case RoomValueType::Byte: return RoomKey(ReadU8());
        case RoomValueType::Int16: return RoomKey::Of<int16_t>(ReadI16());
        case RoomValueType::Int32: return RoomKey::Of<int32_t>(ReadI32());
        case RoomValueType::Int64: return RoomKey::Of<int64_t>(ReadI64());
        case RoomValueType::String: return RoomKey(ReadStringPayload());
        // Null, Bool, floating-point, array and table types end here as well as unknown codes.
        // Fail does not return, so no key has to be made up.
        default: Fail("Type " + std::to_string(type) + " cannot be a table key");
    }
}

RoomTable RoomReader::ReadTableBody(int depth) {
    // The caller has already consumed the type byte. This limit bounds the recursion through
    // ReadValue, which would otherwise grow with the nesting in the data.
    if (depth >= RoomWriter::MaxDepth) Fail("Room tables nested too deeply");
    // Every entry needs at least a key type, a key byte and a value type.
    uint32_t count = ReadCount(3, "table");
    if (count > RoomWriter::MaxTableEntries)
        Fail("Table of " + std::to_string(count) + " entries exceeds the limit of " +
             std::to_string(RoomWriter::MaxTableEntries));
    RoomTable table;
    table._entries.reserve(count);
    // Duplicate keys: a small table (every room message) is scanned as it is read; a large one
    // is sorted once at its end, so the check stays linear-logarithmic without a set per table.
    constexpr uint32_t ScanLimit = 16;
    for (uint32_t i = 0; i < count; ++i) {
        RoomKey key = ReadKey();
        // Looks before the value is read, so a repeated key fails without decoding its value. With
        // 16 entries this costs at most 120 comparisons.
        if (count <= ScanLimit)
            for (const auto& entry : table._entries)
                if (entry.first == key) Fail("Key " + key.ToString() + " appears twice in one table");
        RoomValue value = ReadValue(depth + 1);
        table.AppendNew(std::move(key), std::move(value));
    }
    if (count > ScanLimit) {
        // Sorts indices so that the entries themselves stay in place. Equal keys end up next to
        // each other, so comparing neighbours finds them: keys 7, 3, 7 at 0, 1, 2 sort with index
        // 1 first, then 0 and 2 side by side.
        std::vector<uint32_t> order(count);
        for (uint32_t i = 0; i < count; ++i) order[i] = i;
        const auto& entries = table._entries;
        std::sort(order.begin(), order.end(),
                  [&](uint32_t a, uint32_t b) { return entries[a].first.Value() < entries[b].first.Value(); });
        for (size_t i = 1; i < order.size(); ++i)
            if (entries[order[i]].first == entries[order[i - 1]].first)
                Fail("Key " + entries[order[i]].first.ToString() + " appears twice in one table");
    }
    return table;
}

RoomValue RoomReader::ReadValue(int depth) {
    uint8_t type = ReadU8();
    switch (static_cast<RoomValueType>(type)) {
        case RoomValueType::Null: return RoomValue();
        case RoomValueType::Bool: {
            uint8_t b = ReadU8();
            // Only 0 and 1 are accepted; a 2 fails instead of reading as true.
            if (b > 1) Fail("Bool value " + std::to_string(b));
            return RoomValue(b == 1);
        }
        case RoomValueType::Byte: return RoomValue(ReadU8());
        case RoomValueType::Int16: return RoomValue(ReadI16());
        case RoomValueType::Int32: return RoomValue(ReadI32());
        case RoomValueType::Int64: return RoomValue(ReadI64());
        case RoomValueType::Float: return RoomValue(ReadLittleEndian<float>("float"));
        case RoomValueType::Double: return RoomValue(ReadLittleEndian<double>("double"));
        case RoomValueType::String: return RoomValue(ReadStringPayload());
        case RoomValueType::ByteArray: {
            uint32_t count = ReadCount(1, "byte array");
            // ReadCount has moved _offset past the count and checked the end of this range. The
            // copy bypasses ReadU8, so _offset must be advanced by hand afterwards.
            std::vector<uint8_t> bytes(_data.begin() + _offset, _data.begin() + _offset + count);
            _offset += count;
            return RoomValue(std::move(bytes));
        }
        case RoomValueType::BoolArray: {
            uint32_t count = ReadCount(1, "bool array");
            std::vector<bool> flags;
            flags.reserve(count);
            for (uint32_t i = 0; i < count; ++i) {
                uint8_t b = ReadU8();
                if (b > 1) Fail("Bool value " + std::to_string(b));
                flags.push_back(b == 1);
            }
            return RoomValue(std::move(flags));
        }
        case RoomValueType::Int32Array: return RoomValue(ReadScalarArray<int32_t>("32-bit integer array"));
        case RoomValueType::Int64Array: return RoomValue(ReadScalarArray<int64_t>("64-bit integer array"));
        case RoomValueType::FloatArray: return RoomValue(ReadScalarArray<float>("float array"));
        case RoomValueType::StringArray: {
            // Even an empty text takes its four length bytes, so 12 bytes left allow at most 3
            // texts. ReadStringPayload checks each text's own length.
            uint32_t count = ReadCount(4, "text array");
            std::vector<std::string> texts;
            texts.reserve(count);
            for (uint32_t i = 0; i < count; ++i) texts.push_back(ReadStringPayload());
            return RoomValue(std::move(texts));
        }
        // Passes depth on unchanged, because ReadTableBody adds one for the values inside it.
        case RoomValueType::Table: return RoomValue(ReadTableBody(depth));
    }
    // Reached when the byte matches none of the cases above.
    Fail("Unknown value type " + std::to_string(type));
}

RoomTable RoomReader::ReadTable() {
    uint8_t type = ReadU8();
    // ReadTableBody starts at the count, so the type byte has to be consumed and checked here.
    if (type != static_cast<uint8_t>(RoomValueType::Table)) Fail("Expected a table, found type " + std::to_string(type));
    return ReadTableBody(0);
}

void RoomReader::ExpectEnd() const {
    // Reading stops by itself where the value ends, so extra bytes would go unnoticed without this
    // call.
    if (!AtEnd()) Fail(std::to_string(Remaining()) + " bytes left over");
}

// ---- whole buffers ----

std::vector<uint8_t> RoomEncoding::EncodeTable(const RoomTable& table) {
    RoomWriter w;
    // Saves regrowing the buffer; the bytes written do not depend on it.
    w.Reserve(RoomWriter::SizeOf(table));
    w.WriteTable(table);
    return w.Take();
}

RoomTable RoomEncoding::DecodeTable(std::span<const uint8_t> data) {
    RoomReader r(data);
    RoomTable table = r.ReadTable();
    r.ExpectEnd();
    return table;
}

std::vector<uint8_t> RoomEncoding::EncodeValue(const RoomValue& value) {
    RoomWriter w;
    w.Reserve(RoomWriter::SizeOf(value));
    w.WriteValue(value);
    return w.Take();
}

RoomValue RoomEncoding::DecodeValue(std::span<const uint8_t> data) {
    RoomReader r(data);
    RoomValue value = r.ReadValue();
    r.ExpectEnd();
    return value;
}

// Decodes each character to check it: E2 82 AC gives 2, then 0x82, then 0x20AC. C0 80 is refused
// because its value 0 fits in one byte. An empty text is valid.
bool RoomEncoding::IsUtf8(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<uint8_t>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t extra;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            // A continuation byte (0x80 to 0xBF) or anything from 0xF8 up cannot start a
            // character.
            return false;
        }
        // n - i counts the lead byte too, so it must exceed extra. An E2 with one byte after it
        // gives 2 <= 2 and fails before the loop could read past the end.
        if (n - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<uint8_t>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values beyond the code space.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace cv
