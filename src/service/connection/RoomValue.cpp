/*
 * Implements the keys, values and tables of the room service: construction, lookup, merging,
 * comparison and log text. Values and tables refer to each other, so comparing or printing a table
 * descends into the tables nested in it. Tables are plain lists searched from the front, and Set
 * keeps their keys unique.
 */
#include "service/connection/RoomValue.h"

#include <algorithm>

#include "base/Errors.h"
#include "base/Format.h"
#include "service/connection/RoomKey.h"
#include "service/connection/RoomTable.h"

namespace cv {

RoomKey::RoomKey(int key) : _value(static_cast<uint8_t>(key)) {
    // The cast above has already wrapped the number, 256 to 0 for instance; throwing here keeps
    // such a key from coming into being.
    if (key < 0 || key > 255) throw ArgumentException("A plain room key must be a byte: " + std::to_string(key), "key");
}

std::string RoomKey::ToString() const {
    // Type is the variant's index, so the enum and the Storage alternatives must stay in the same
    // order for these std::get calls to match.
    switch (Type()) {
        case RoomKeyType::Byte: return std::to_string(std::get<uint8_t>(_value));
        case RoomKeyType::Int16: return "int16:" + std::to_string(std::get<int16_t>(_value));
        case RoomKeyType::Int32: return "int32:" + std::to_string(std::get<int32_t>(_value));
        case RoomKeyType::Int64: return "int64:" + std::to_string(std::get<int64_t>(_value));
        case RoomKeyType::String: return "\"" + std::get<std::string>(_value) + "\"";
    }
    return {};
}

RoomValue::RoomValue(RoomTable table) : _value(std::make_shared<const RoomTable>(std::move(table))) {}

RoomValue::RoomValue(std::shared_ptr<const RoomTable> table) {
    // A null pointer is not stored: the value keeps its default alternative, so a held table can
    // be dereferenced when comparing and printing.
    if (table) _value = std::move(table);
}

const RoomTable* RoomValue::AsTable() const {
    auto p = std::get_if<std::shared_ptr<const RoomTable>>(&_value);
    return p ? p->get() : nullptr;
}

bool RoomValue::operator==(const RoomValue& other) const {
    if (_value.index() != other._value.index()) return false;
    // Tables compare by content, not by pointer, and entry order counts. The equal index checked
    // above ensures the other side holds a table too.
    if (const RoomTable* t = AsTable()) return *t == *other.AsTable();
    return _value == other._value;
}

namespace {
template <class T>
std::string JoinArray(const std::vector<T>& items) {
    std::string out = "[";
    // Keeps log lines short: of 20 items the first 16 are written, followed by ",...".
    const size_t shown = std::min<size_t>(items.size(), 16);
    for (size_t i = 0; i < shown; ++i) {
        if (i) out += ",";
        if constexpr (std::is_same_v<T, std::string>)
            out += "\"" + items[i] + "\"";
        else if constexpr (std::is_same_v<T, float>)
            out += ShortestText(items[i]);
        else if constexpr (std::is_same_v<T, bool>)
            out += items[i] ? "True" : "False";
        else
            out += std::to_string(items[i]);
    }
    if (items.size() > shown) out += ",...";
    return out + "]";
}
}  // namespace

std::string RoomValue::ToString() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return "null";
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "True" : "False";
            else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
                return ShortestText(v);
            else if constexpr (std::is_same_v<T, std::string>)
                return "\"" + v + "\"";
            else if constexpr (std::is_same_v<T, std::shared_ptr<const RoomTable>>)
                return v->ToString();
            else if constexpr (std::is_same_v<T, std::vector<uint8_t>> || std::is_same_v<T, std::vector<bool>> ||
                               std::is_same_v<T, std::vector<int32_t>> || std::is_same_v<T, std::vector<int64_t>> ||
                               std::is_same_v<T, std::vector<float>> || std::is_same_v<T, std::vector<std::string>>)
                return JoinArray(v);
            else
                return std::to_string(v);
        },
        _value);
}

RoomTable::RoomTable(std::initializer_list<Entry> entries) {
    // Going through Set keeps keys unique: for keys 1, 2, 1 the last value of key 1 wins but stays
    // in first place.
    for (const auto& e : entries) Set(e.first, e.second);
}

void RoomTable::Set(const RoomKey& key, RoomValue value) {
    for (auto& e : _entries)
        if (e.first == key) {
            e.second = std::move(value);
            return;
        }
    _entries.emplace_back(key, std::move(value));
}

bool RoomTable::Remove(const RoomKey& key) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
    if (it == _entries.end()) return false;
    // Later entries move up in order, so pointers obtained from Find must not be kept across a
    // removal.
    _entries.erase(it);
    return true;
}

const RoomValue* RoomTable::Find(const RoomKey& key) const {
    for (const auto& e : _entries)
        if (e.first == key) return &e.second;
    return nullptr;
}

const RoomTable* RoomTable::GetTable(const RoomKey& key) const {
    const RoomValue* v = Find(key);
    return v ? v->AsTable() : nullptr;
}

void RoomTable::Merge(const RoomTable& other) {
    // Merging {2: null, 3: "c"} into {1: "a", 2: "b"} gives {1: "a", 3: "c"}. A nested table
    // replaces the old one whole; its entries are not merged.
    for (const auto& [key, value] : other._entries) {
        if (value.IsNull())
            Remove(key);
        else
            Set(key, value);
    }
}

std::string RoomTable::ToString() const {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : _entries) {
        if (!first) out += ", ";
        first = false;
        // Key kinds stay visible: byte key 30 prints as 30, but a 32-bit key as int32:30.
        out += key.ToString() + ": " + value.ToString();
    }
    return out + "}";
}

}  // namespace cv
