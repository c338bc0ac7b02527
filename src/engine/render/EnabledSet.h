#pragma once
// The components of one kind that are enabled on active objects, in the order they were
// enabled: what the renderer walks each frame. A kind adds itself in OnEnable and leaves in
// OnDisable; it derives from EnabledEntry, which keeps its place, so leaving costs the same
// at any count (it leaves a hole, closed up by the next look at the list). Main thread only.
#include <cstddef>
#include <limits>
#include <vector>

namespace cv {

template <class T>
class EnabledSet;

class EnabledEntry {
private:
    template <class T>
    friend class EnabledSet;
    size_t _enabledSlot = std::numeric_limits<size_t>::max();
};

template <class T>
class EnabledSet {
public:
    static const std::vector<T*>& All() {
        auto& items = Items();
        if (Holes() > 0) CloseUp(items);
        return items;
    }
    static void Add(T* item) {
        auto& items = Items();
        static_cast<EnabledEntry*>(item)->_enabledSlot = items.size();
        items.push_back(item);
    }
    static void Remove(T* item) {
        auto& items = Items();
        size_t& slot = static_cast<EnabledEntry*>(item)->_enabledSlot;
        if (slot >= items.size() || items[slot] != item) return;
        items[slot] = nullptr;
        slot = std::numeric_limits<size_t>::max();
        ++Holes();
        // What leaves from the end leaves no hole behind.
        while (!items.empty() && !items.back()) {
            items.pop_back();
            --Holes();
        }
    }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
    static size_t& Holes() {
        static size_t holes = 0;
        return holes;
    }
    static void CloseUp(std::vector<T*>& items) {
        size_t kept = 0;
        for (T* item : items) {
            if (!item) continue;
            static_cast<EnabledEntry*>(item)->_enabledSlot = kept;
            items[kept++] = item;
        }
        items.resize(kept);
        Holes() = 0;
    }
};

}  // namespace cv
