#pragma once
// Checked reads of a received room message's parameter table. Peers are not trusted: a key
// a handler needs that is missing, a value of another type, or an array shorter than the
// message needs is a handling error (NotificationDataException), which the handler registry
// logs with the message code before it goes on with the next message. Nothing is read
// unchecked.
//
//   NotificationParameters p(NotificationCode::ElementMoved, data);
//   int32_t id = p.Required<int32_t>(ParameterCode::Element);          // must be an int
//   int64_t time = p.Integer(ParameterCode::Timestamp);                 // any integer width
//   const auto* pos = p.Optional<std::vector<float>>(ParameterCode::Position);  // may be absent
//   Vector3 v = p.VectorAt(ParameterCode::Position, i);                 // values 3i..3i+2
//
// Keys are looked up as bytes only: a value stored under a wider key counts as missing.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/frame/NotificationCode.h"
#include "service/connection/RoomTable.h"
#include "service/records/Vector3.h"

namespace cv {

// A received message that lacks what its handler needs.
class NotificationDataException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NotificationParameters {
public:
    // `data` may be null: then every key is missing.
    NotificationParameters(NotificationCode code, const RoomTable* data) : _code(code), _data(data) {}

    NotificationCode Code() const { return _code; }
    // The key is present (with a value of any type).
    bool Has(uint8_t key) const { return _data && _data->Find(key); }

    // The value of the key, which must be present with exactly the type T.
    template <class T>
    const T& Required(uint8_t key) const {
        if (const T* value = Optional<T>(key)) return *value;
        throw Missing(key);
    }
    // The value of the key, or null when the key is absent (or holds a null); present with
    // another type it is a handling error.
    template <class T>
    const T* Optional(uint8_t key) const {
        const RoomValue* value = _data ? _data->Find(key) : nullptr;
        if (!value || value->IsNull()) return nullptr;
        if (const T* typed = value->As<T>()) return typed;
        throw WrongType(key, *value);
    }
    // A required array with at least `minSize` items.
    template <class T>
    const std::vector<T>& RequiredArray(uint8_t key, size_t minSize) const {
        const auto& values = Required<std::vector<T>>(key);
        if (values.size() < minSize) throw Short(key, values.size(), minSize);
        return values;
    }

    // An integer of any width (byte, 16, 32 or 64 bits), widened; required.
    int64_t Integer(uint8_t key) const;
    // The same, or none when the key is absent.
    std::optional<int64_t> OptionalInteger(uint8_t key) const;

    // Vector `index` of a flat float array (values 3*index to 3*index+2); a required key, and
    // an array that does not reach those values is a handling error.
    Vector3 VectorAt(uint8_t key, size_t index) const;
    // A single vector: none when the key is absent or its float array does not hold exactly
    // three values; a value of another type is a handling error.
    std::optional<Vector3> OptionalVector(uint8_t key) const;

private:
    NotificationDataException Missing(uint8_t key) const;
    NotificationDataException WrongType(uint8_t key, const RoomValue& value) const;
    NotificationDataException Short(uint8_t key, size_t size, size_t needed) const;

    NotificationCode _code;
    const RoomTable* _data;
};

}  // namespace cv
