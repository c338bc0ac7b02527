#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "service/connection/RoomKey.h"
#include "service/connection/RoomValue.h"

namespace cv {

// The key-value table of the room service: room-message parameters (byte keys), member and
// room properties (text keys), the contents of room events. Entries keep the order in which
// they were first set; every key appears once.
//
// Reads are checked: Get<T>(key) is null when the key is missing or holds another type, so
// a received table is read without trusting its sender.
class RoomTable {
public:
    using Entry = std::pair<RoomKey, RoomValue>;

    RoomTable() = default;
    RoomTable(std::initializer_list<Entry> entries);

    // Sets or replaces the value of a key (a replaced key keeps its place).
    void Set(const RoomKey& key, RoomValue value);
    // Removes a key; false when it was not there.
    bool Remove(const RoomKey& key);
    void Clear() { _entries.clear(); }

    bool Contains(const RoomKey& key) const { return Find(key) != nullptr; }
    // The value of a key of any type, or null.
    const RoomValue* Find(const RoomKey& key) const;
    // The value of a key when it has exactly the type T, or null.
    template <class T>
    const T* Get(const RoomKey& key) const {
        const RoomValue* v = Find(key);
        return v ? v->As<T>() : nullptr;
    }
    // A scalar value of exactly the type T, or none.
    template <class T>
    std::optional<T> TryGet(const RoomKey& key) const {
        const T* v = Get<T>(key);
        if (!v) return std::nullopt;
        return *v;
    }
    // A nested table under a key, or null.
    const RoomTable* GetTable(const RoomKey& key) const;

    // Copies every entry of `other` into this table; a null value removes the key
    // (the way the room service merges changed properties).
    void Merge(const RoomTable& other);

    size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    const std::vector<Entry>& Entries() const { return _entries; }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    bool operator==(const RoomTable& other) const { return _entries == other._entries; }

    std::string ToString() const;

private:
    // The decoder appends keys it has already checked to be new.
    friend class RoomReader;
    void AppendNew(RoomKey key, RoomValue value) { _entries.emplace_back(std::move(key), std::move(value)); }

    std::vector<Entry> _entries;
};

}  // namespace cv
