#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "base/EnumNames.h"

namespace cv {

// The kinds of keys a room table may hold. A key keeps its kind: the byte key 30 and the
// 32-bit key 30 are two different keys.
enum class RoomKeyType : uint8_t { Byte = 0, Int16 = 1, Int32 = 2, Int64 = 3, String = 4 };

// A key of a room table. Plain numbers become byte keys (the parameter keys of room
// messages are bytes); keys of other widths are made with Of<T>().
class RoomKey {
public:
    using Storage = std::variant<uint8_t, int16_t, int32_t, int64_t, std::string>;

    RoomKey(uint8_t key) : _value(key) {}
    // A plain number is a byte key; one outside 0..255 fails with an argument error.
    RoomKey(int key);
    RoomKey(std::string key) : _value(std::move(key)) {}
    RoomKey(std::string_view key) : _value(std::string(key)) {}
    RoomKey(const char* key) : _value(std::string(key ? key : "")) {}

    template <class T>
    static RoomKey Of(T key) {
        RoomKey k(uint8_t{0});
        k._value = Storage(std::in_place_type<T>, key);
        return k;
    }

    RoomKeyType Type() const { return static_cast<RoomKeyType>(_value.index()); }
    const Storage& Value() const { return _value; }

    // The key of that kind, or null when the key is of another kind.
    template <class T>
    const T* As() const { return std::get_if<T>(&_value); }

    bool operator==(const RoomKey& other) const = default;

    // Readable form for log lines: 30, "id", int32:30.
    std::string ToString() const;

private:
    Storage _value;
};

}  // namespace cv
CV_ENUM_NAMES(cv::RoomKeyType, Byte, Int16, Int32, Int64, String);
