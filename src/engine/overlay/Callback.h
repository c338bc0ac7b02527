#pragma once
// One callback of a callback list, with an identity: copies of a callback compare equal, two
// callbacks made apart never do, so a caller can remove exactly the callback it added (to
// one list or several) without keeping an id per list. An empty callback does nothing.
#include <functional>
#include <memory>

namespace cv {

class Callback {
public:
    Callback() = default;
    template <class F>
        requires std::is_invocable_v<F&> && (!std::is_same_v<std::decay_t<F>, Callback>)
    Callback(F&& call) : _call(std::make_shared<const std::function<void()>>(std::forward<F>(call))) {}

    explicit operator bool() const { return _call && *_call; }
    void operator()() const {
        if (*this) (*_call)();
    }
    friend bool operator==(const Callback& a, const Callback& b) { return a._call == b._call; }

private:
    std::shared_ptr<const std::function<void()>> _call;
};

}  // namespace cv
