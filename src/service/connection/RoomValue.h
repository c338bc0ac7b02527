#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/EnumNames.h"

namespace cv {

class RoomTable;

// The kinds of values a room table carries. The numbers are part of the room protocol.
enum class RoomValueType : uint8_t {
    Null = 0,
    Bool = 1,
    Byte = 2,
    Int16 = 3,
    Int32 = 4,
    Int64 = 5,
    Float = 6,
    Double = 7,
    String = 8,
    ByteArray = 9,
    BoolArray = 10,
    Int32Array = 11,
    Int64Array = 12,
    FloatArray = 13,
    StringArray = 14,
    Table = 15,
};

// One typed value of a room table: a room-message parameter, a member or room property.
// A value keeps the type it was made with; reading it as another type finds nothing
// (As<T>() is null), so a peer's value of an unexpected type counts as absent.
// Nested tables are shared and immutable once wrapped in a value.
class RoomValue {
public:
    using Storage = std::variant<std::monostate, bool, uint8_t, int16_t, int32_t, int64_t, float, double,
                                 std::string, std::vector<uint8_t>, std::vector<bool>, std::vector<int32_t>,
                                 std::vector<int64_t>, std::vector<float>, std::vector<std::string>,
                                 std::shared_ptr<const RoomTable>>;

    RoomValue() = default;
    RoomValue(std::nullptr_t) {}
    RoomValue(bool v) : _value(v) {}
    RoomValue(uint8_t v) : _value(v) {}
    RoomValue(int16_t v) : _value(v) {}
    RoomValue(int32_t v) : _value(v) {}
    RoomValue(int64_t v) : _value(v) {}
    RoomValue(float v) : _value(v) {}
    RoomValue(double v) : _value(v) {}
    RoomValue(std::string v) : _value(std::move(v)) {}
    RoomValue(const char* v) : _value(std::string(v ? v : "")) {}
    RoomValue(std::vector<uint8_t> v) : _value(std::move(v)) {}
    RoomValue(std::vector<bool> v) : _value(std::move(v)) {}
    RoomValue(std::vector<int32_t> v) : _value(std::move(v)) {}
    RoomValue(std::vector<int64_t> v) : _value(std::move(v)) {}
    RoomValue(std::vector<float> v) : _value(std::move(v)) {}
    RoomValue(std::vector<std::string> v) : _value(std::move(v)) {}
    RoomValue(RoomTable table);
    RoomValue(std::shared_ptr<const RoomTable> table);
    // Any other integer or enumeration must say its width: RoomValue(int32_t{x}).
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, uint8_t> &&
                 !std::is_same_v<T, int16_t> && !std::is_same_v<T, int32_t> && !std::is_same_v<T, int64_t>)
    RoomValue(T) = delete;

    RoomValueType Type() const { return static_cast<RoomValueType>(_value.index()); }
    bool IsNull() const { return Type() == RoomValueType::Null; }
    const Storage& Value() const { return _value; }

    // The value when it has exactly that type, otherwise null.
    template <class T>
    const T* As() const { return std::get_if<T>(&_value); }
    // The nested table, or null when the value is not a table.
    const RoomTable* AsTable() const;

    bool operator==(const RoomValue& other) const;

    // Readable form for log lines.
    std::string ToString() const;

private:
    Storage _value;
};

}  // namespace cv
CV_ENUM_NAMES(cv::RoomValueType, Null, Bool, Byte, Int16, Int32, Int64, Float, Double, String, ByteArray, BoolArray,
              Int32Array, Int64Array, FloatArray, StringArray, Table);
