// Fuzz target of the typed reads of a received room message: the input is decoded as the
// parameter table the room client hands to the handlers, and every read a handler may make
// is made of every byte key. A read either gives the value of exactly the type it asks for
// or raises NotificationDataException; nothing else escapes, and the reads agree with the
// table they read.
#include "FuzzCheck.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "model/states/ElementStateInfo.h"
#include "platform/realtime/RoomEncoding.h"

using namespace cv;

namespace {

// Runs one read; false when it raised the handling error.
template <class F>
bool Reads(F&& read) {
    try {
        read();
        return true;
    } catch (const NotificationDataException&) {
        return false;
    }
}

template <class T>
void CheckTyped(const NotificationParameters& p, const RoomTable& table, uint8_t key) {
    const RoomValue* value = table.Find(key);
    const bool present = value && !value->IsNull();
    const T* typed = present ? value->As<T>() : nullptr;
    const T* optional = nullptr;
    const bool optionalRead = Reads([&] { optional = p.Optional<T>(key); });
    CV_FUZZ_CHECK(optionalRead == (!present || typed), "an optional read fails only on a value of another type");
    CV_FUZZ_CHECK(optional == typed, "an optional read gives the table's own value");
    const bool requiredRead = Reads([&] { CV_FUZZ_CHECK(&p.Required<T>(key) == typed, "a required read gives the table's value"); });
    CV_FUZZ_CHECK(requiredRead == (typed != nullptr), "a required read fails exactly when the typed value is missing");
}

template <class T>
void CheckArray(const NotificationParameters& p, const RoomTable& table, uint8_t key) {
    CheckTyped<std::vector<T>>(p, table, key);
    const auto* items = table.Get<std::vector<T>>(key);
    for (size_t minSize : {size_t{0}, size_t{1}, size_t{3}, items ? items->size() : 0, items ? items->size() + 1 : 2}) {
        const bool read = Reads([&] { p.RequiredArray<T>(key, minSize); });
        CV_FUZZ_CHECK(read == (items && items->size() >= minSize), "an array read needs the items it asks for");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RoomTable table;
    try {
        table = RoomEncoding::DecodeTable(std::span<const uint8_t>(data, size));
    } catch (const RoomEncodingError&) {
        return 0;
    }
    const NotificationParameters p(NotificationCode::ElementsMoved, &table);
    // Every byte key the table holds and one it lacks: the other absent keys read alike, and
    // each failed read costs an exception.
    std::vector<uint8_t> keys;
    for (const auto& [key, value] : table)
        if (const auto* byte = key.As<uint8_t>()) keys.push_back(*byte);
    uint8_t absent = 0;
    while (table.Find(absent) && absent < 255) ++absent;
    keys.push_back(absent);
    for (const uint8_t key : keys) {
        const RoomValue* value = table.Find(key);
        CV_FUZZ_CHECK(p.Has(key) == (value != nullptr), "a key is present exactly when the table holds it");
        CheckTyped<uint8_t>(p, table, key);
        CheckTyped<bool>(p, table, key);
        CheckTyped<int32_t>(p, table, key);
        CheckTyped<int64_t>(p, table, key);
        CheckTyped<std::string>(p, table, key);
        CheckArray<int32_t>(p, table, key);
        CheckArray<float>(p, table, key);
        CheckArray<std::string>(p, table, key);

        std::optional<int64_t> integer;
        const bool integerRead = Reads([&] { integer = p.OptionalInteger(key); });
        const bool isInteger = value && (value->As<uint8_t>() || value->As<int16_t>() || value->As<int32_t>() ||
                                         value->As<int64_t>());
        CV_FUZZ_CHECK(integerRead == (!value || value->IsNull() || isInteger), "any integer width reads as an integer");
        CV_FUZZ_CHECK(integer.has_value() == isInteger, "an integer read finds the integers only");
        CV_FUZZ_CHECK(Reads([&] { p.Integer(key); }) == isInteger, "a required integer fails exactly without one");

        const auto* floats = table.Get<std::vector<float>>(key);
        for (size_t index : {size_t{0}, size_t{1}, floats ? floats->size() / 3 : 2}) {
            const bool read = Reads([&] { p.VectorAt(key, index); });
            CV_FUZZ_CHECK(read == (floats && floats->size() >= 3 * index + 3), "a vector read needs its three values");
        }
    }
    // The pose of a list entry, as the list move, drop and sync handlers read it.
    ElementStateInfo state;
    for (size_t index : {size_t{0}, size_t{1}, size_t{7}}) Reads([&] { NotificationValues::SetPoseAt(p, state, index); });
    return 0;
}
