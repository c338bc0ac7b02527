#pragma once
// An ordered list of scene objects (an object's children, the scene's roots) in which adding
// at the end and removing any one cost the same at any length, whatever the order they leave
// in: each object knows its slot, a removed one leaves a hole that iteration skips, and the
// holes are closed up by a later addition once they are half the list (or at once when they
// trail it). Iterators stay valid while objects are removed, not while one is added.
//
// A copy is a snapshot: it holds the objects, so they outlive what happens to the list.
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace cv {

class GameObject;

class ObjectList {
    using Slots = std::vector<std::shared_ptr<GameObject>>;

public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::shared_ptr<GameObject>;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        Iterator() = default;
        reference operator*() const { return *_at; }
        pointer operator->() const { return &*_at; }
        Iterator& operator++() {
            ++_at;
            Skip();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return _at == other._at; }

    private:
        friend class ObjectList;
        Iterator(Slots::const_iterator at, Slots::const_iterator end) : _at(at), _end(end) { Skip(); }
        void Skip() {
            while (_at != _end && !*_at) ++_at;
        }
        Slots::const_iterator _at, _end;
    };

    Iterator begin() const { return {_slots.begin(), _slots.end()}; }
    Iterator end() const { return {_slots.end(), _slots.end()}; }
    size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    // The object at a place among the listed ones (0 first); null past the end. Constant time
    // while the list has no holes, else a walk to the place.
    const std::shared_ptr<GameObject>& operator[](size_t index) const;
    // The listed objects, as a plain list.
    std::vector<std::shared_ptr<GameObject>> Snapshot() const;

private:
    friend class GameObject;
    friend class Scene;
    void Add(std::shared_ptr<GameObject> object);
    // Leaves a hole where the object was; nothing when it is not listed here.
    void Remove(const GameObject& object);
    // Moves a listed object to a place among the listed ones (past the end: last).
    void Move(const GameObject& object, size_t index);
    void Clear();
    bool Holds(const GameObject& object) const;
    void CloseUp();

    Slots _slots;
    size_t _count = 0;
};

}  // namespace cv
