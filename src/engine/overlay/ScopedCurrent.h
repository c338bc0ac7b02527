#pragma once
// Makes an object the toolkit's current one of its kind (the trigger or the input running
// its callbacks) for one scope; the one current before comes back when the scope ends, also
// when a callback throws.
namespace cv {

template <class T>
class ScopedCurrent {
public:
    ScopedCurrent(T*& slot, T* self) : _slot(slot), _outer(slot) { _slot = self; }
    ~ScopedCurrent() { _slot = _outer; }
    ScopedCurrent(const ScopedCurrent&) = delete;
    ScopedCurrent& operator=(const ScopedCurrent&) = delete;

private:
    T*& _slot;
    T* _outer;
};

}  // namespace cv
