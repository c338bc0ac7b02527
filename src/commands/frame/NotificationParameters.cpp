/*
 * Implements the integer and vector reads of a received parameter table and builds the exceptions
 * for bad data. Integer rests on OptionalInteger, and the vector reads rest on the typed templates
 * in the header, so type errors come out the same way everywhere. The reads leave the table
 * unchanged.
 */
#include "commands/frame/NotificationParameters.h"

#include "base/Format.h"

namespace cv {

int64_t NotificationParameters::Integer(uint8_t key) const {
    if (auto value = OptionalInteger(key)) return *value;
    throw Missing(key);
}

std::optional<int64_t> NotificationParameters::OptionalInteger(uint8_t key) const {
    const RoomValue* value = _data ? _data->Find(key) : nullptr;
    if (!value || value->IsNull()) return std::nullopt;
    // As matches one exact type, so the widths are tried in turn. The byte is unsigned (0 to 255),
    // while the wider types keep their sign when widened.
    if (const auto* v = value->As<uint8_t>()) return *v;
    if (const auto* v = value->As<int16_t>()) return *v;
    if (const auto* v = value->As<int32_t>()) return *v;
    if (const auto* v = value->As<int64_t>()) return *v;
    // A present value of another type, such as a float, is an error here and does not count as
    // absent.
    throw WrongType(key, *value);
}

Vector3 NotificationParameters::VectorAt(uint8_t key, size_t index) const {
    // The size check comes before the indexing: index 2 needs 3 * 2 + 3 = 9 values and reads 6, 7
    // and 8.
    const auto& values = RequiredArray<float>(key, 3 * index + 3);
    return Vector3(values[3 * index], values[3 * index + 1], values[3 * index + 2]);
}

std::optional<Vector3> NotificationParameters::OptionalVector(uint8_t key) const {
    const auto* values = Optional<std::vector<float>>(key);
    // Unlike VectorAt, a wrong length is no error: two or four floats give none, just like an
    // absent key.
    if (!values || values->size() != 3) return std::nullopt;
    return Vector3((*values)[0], (*values)[1], (*values)[2]);
}

// Like the two builders below, it returns the exception and leaves the throw to the caller.
NotificationDataException NotificationParameters::Missing(uint8_t key) const {
    return NotificationDataException(Format("Room message {0}: key {1} is missing", _code, static_cast<int32_t>(key)));
}

NotificationDataException NotificationParameters::WrongType(uint8_t key, const RoomValue& value) const {
    return NotificationDataException(
        Format("Room message {0}: key {1} holds a value of type {2}", _code, static_cast<int32_t>(key), value.Type()));
}

NotificationDataException NotificationParameters::Short(uint8_t key, size_t size, size_t needed) const {
    return NotificationDataException(Format("Room message {0}: key {1} holds {2} values, {3} needed", _code,
                                            static_cast<int32_t>(key), static_cast<int64_t>(size),
                                            static_cast<int64_t>(needed)));
}

}  // namespace cv
