#pragma once
// A checked reference to a scene object or component that may be destroyed before the one
// holding the reference. It keeps nothing alive: a destroyed target, one freed since, and an
// empty handle all read as missing, so code that keeps scene references past a frame asks
// the handle instead of holding a raw pointer that may dangle. Main thread only.
#include <concepts>
#include <memory>

#include "base/Errors.h"

namespace cv {

template <class T>
concept HandleTarget = requires(const T& target) {
    { target.IsDestroyed() } -> std::convertible_to<bool>;
    target.shared_from_this();
};

// The target type may still be incomplete where a handle is declared (a class keeping handles
// to its own kind); it is checked where a handle is used.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const std::shared_ptr<T>& target) : _target(target) {}
    // A target of a derived kind.
    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(const std::shared_ptr<U>& target) : _target(std::shared_ptr<T>(target)) {}
    // The object or component itself; it must be owned by a shared pointer, as every scene
    // object and component is.
    explicit Handle(T& target) : _target(std::static_pointer_cast<T>(target.shared_from_this())) {}

    // True when the handle reaches no live target: never set, destroyed, or freed.
    bool IsDestroyed() const {
        static_assert(HandleTarget<T>);
        auto target = _target.lock();
        return !target || target->IsDestroyed();
    }
    explicit operator bool() const { return !IsDestroyed(); }

    // The target while it lives, else null. The shared form keeps it alive while it is used.
    std::shared_ptr<T> Lock() const {
        static_assert(HandleTarget<T>);
        auto target = _target.lock();
        return target && !target->IsDestroyed() ? target : nullptr;
    }
    T* Get() const { return Lock().get(); }
    // Throws for a missing target instead of handing out a dangling pointer.
    T* operator->() const {
        T* target = Get();
        if (!target) throw InvalidOperationException("The scene object of this handle was destroyed");
        return target;
    }
    T& operator*() const { return *operator->(); }

    void Reset() { _target.reset(); }
    // The same target, whether or not it still lives.
    bool operator==(const Handle& other) const {
        return !_target.owner_before(other._target) && !other._target.owner_before(_target);
    }

private:
    std::weak_ptr<T> _target;
};

}  // namespace cv
