#pragma once
// The binary encoding of room tables and values, as they travel between the room client
// and the room server.
//
//   value  := type:u8 payload            (type: RoomValueType)
//   Null   :=                            Bool := u8 (0 or 1)      Byte := u8
//   Int16/Int32/Int64/Float/Double := little-endian, 2/4/8/4/8 bytes
//   String := length:u32 UTF-8 bytes
//   ByteArray/BoolArray/Int32Array/Int64Array/FloatArray := count:u32 items
//   StringArray := count:u32 strings
//   Table  := count:u32 (key value)*     key := type:u8 payload, type Byte/Int16/Int32/Int64/String
//
// The reader trusts nothing: every type, length and count is checked against the bytes
// left before anything is allocated, nesting and table sizes are limited, texts must be
// UTF-8 and a table may not name a key twice. A bad input raises RoomEncodingError.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "service/connection/RoomKey.h"
#include "service/connection/RoomTable.h"
#include "service/connection/RoomValue.h"

namespace cv {

class RoomEncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RoomWriter {
public:
    static constexpr int MaxDepth = 16;
    // Most entries one table may hold.
    static constexpr uint32_t MaxTableEntries = 4096;

    // The encoded size of a value or a table, so that a writer allocates its buffer once.
    static size_t SizeOf(const RoomValue& value);
    static size_t SizeOf(const RoomTable& table);
    void Reserve(size_t bytes) { _bytes.reserve(bytes); }

    void WriteU8(uint8_t v) { _bytes.push_back(v); }
    void WriteI16(int16_t v);
    void WriteI32(int32_t v);
    void WriteU32(uint32_t v);
    void WriteI64(int64_t v);
    void WriteString(const std::string& v);
    void WriteKey(const RoomKey& key);
    void WriteValue(const RoomValue& value) { WriteValue(value, 0); }
    // A table written as a value (with its type byte).
    void WriteTable(const RoomTable& table) { WriteTable(table, 0); }

    const std::vector<uint8_t>& Bytes() const { return _bytes; }
    std::vector<uint8_t> Take() { return std::move(_bytes); }

private:
    void WriteValue(const RoomValue& value, int depth);
    void WriteTable(const RoomTable& table, int depth);
    template <class T>
    void WriteLittleEndian(T v);

    std::vector<uint8_t> _bytes;
};

class RoomReader {
public:
    explicit RoomReader(std::span<const uint8_t> data) : _data(data) {}

    uint8_t ReadU8();
    int16_t ReadI16();
    int32_t ReadI32();
    uint32_t ReadU32();
    int64_t ReadI64();
    std::string ReadString();
    RoomKey ReadKey();
    RoomValue ReadValue() { return ReadValue(0); }
    // A value that must be a table.
    RoomTable ReadTable();

    size_t Offset() const { return _offset; }
    size_t Remaining() const { return _data.size() - _offset; }
    bool AtEnd() const { return _offset == _data.size(); }
    // Fails unless every byte was read.
    void ExpectEnd() const;

private:
    RoomValue ReadValue(int depth);
    RoomTable ReadTableBody(int depth);
    std::string ReadStringPayload();
    void Need(size_t bytes, const char* what) const;
    // Reads an item count and checks that `count` items of at least `itemSize` bytes fit.
    uint32_t ReadCount(size_t itemSize, const char* what);
    template <class T>
    T ReadLittleEndian(const char* what);
    template <class T>
    std::vector<T> ReadScalarArray(const char* what);
    [[noreturn]] void Fail(const std::string& message) const;

    std::span<const uint8_t> _data;
    size_t _offset = 0;
};

// Whole buffers.
class RoomEncoding {
public:
    static std::vector<uint8_t> EncodeTable(const RoomTable& table);
    static RoomTable DecodeTable(std::span<const uint8_t> data);
    static std::vector<uint8_t> EncodeValue(const RoomValue& value);
    static RoomValue DecodeValue(std::span<const uint8_t> data);
    // Whether the text is well-formed UTF-8.
    static bool IsUtf8(std::string_view text);
};

}  // namespace cv
