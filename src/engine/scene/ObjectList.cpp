/*
 * Stores objects in slots and writes each object's slot number into the object, so removal needs
 * no search. Removed objects leave null slots, which adding or moving may close up; _count counts
 * only the filled ones.
 */
#include "engine/scene/ObjectList.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace cv {

const std::shared_ptr<GameObject>& ObjectList::operator[](size_t index) const {
    static const std::shared_ptr<GameObject> none;
    if (index >= _count) return none;
    if (_count == _slots.size()) return _slots[index];
    // The index counts down on filled slots only: with A, a hole and B, index 1 passes A, skips
    // the hole and returns B.
    for (const auto& slot : _slots)
        if (slot && index-- == 0) return slot;
    return none;
}

std::vector<std::shared_ptr<GameObject>> ObjectList::Snapshot() const { return {begin(), end()}; }

bool ObjectList::Holds(const GameObject& object) const {
    // The slot number may be left over from an earlier place or another list, so the pointer
    // stored there decides.
    return object._listSlot < _slots.size() && _slots[object._listSlot].get() == &object;
}

void ObjectList::Add(std::shared_ptr<GameObject> object) {
    // Closed up once the holes are half the list, so a list never grows past twice its objects.
    if (_count < _slots.size() && _count * 2 <= _slots.size()) CloseUp();
    object->_listSlot = _slots.size();
    _slots.push_back(std::move(object));
    ++_count;
}

void ObjectList::Remove(const GameObject& object) {
    if (!Holds(object)) return;
    // This may free the object if the list was its last owner, so it isn't touched afterwards.
    _slots[object._listSlot].reset();
    --_count;
    // What leaves from the end (the newest first) leaves no hole behind.
    while (!_slots.empty() && !_slots.back()) _slots.pop_back();
}

void ObjectList::Move(const GameObject& object, size_t index) {
    if (!Holds(object)) return;
    // Without holes, places and slot numbers agree; the object's own slot may change here, so it
    // is read afterwards.
    CloseUp();
    const size_t from = object._listSlot;
    const size_t to = std::min(index, _slots.size() - 1);
    auto held = std::move(_slots[from]);
    _slots.erase(_slots.begin() + static_cast<std::ptrdiff_t>(from));
    _slots.insert(_slots.begin() + static_cast<std::ptrdiff_t>(to), std::move(held));
    // Only the slots between the two places have shifted.
    for (size_t i = std::min(from, to); i <= std::max(from, to); ++i) _slots[i]->_listSlot = i;
}

void ObjectList::Clear() {
    _slots.clear();
    _count = 0;
}

void ObjectList::CloseUp() {
    size_t kept = 0;
    for (size_t i = 0; i < _slots.size(); ++i) {
        if (!_slots[i]) continue;
        _slots[i]->_listSlot = kept;
        if (i != kept) _slots[kept] = std::move(_slots[i]);
        ++kept;
    }
    _slots.resize(kept);
}

}  // namespace cv
