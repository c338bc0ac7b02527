/*
 * Holds one callback and moves it out of the object before running it, so neither a second Dispose
 * nor the destructor can repeat it.
 */
#pragma once
#include <functional>
#include <utility>

namespace cv {

// A scope that runs its release action once, when disposed or destroyed.
class DisposableAction {
public:
    DisposableAction() = default;
    explicit DisposableAction(std::function<void()> release) : _release(std::move(release)) {}
    DisposableAction(DisposableAction&& other) noexcept : _release(std::exchange(other._release, nullptr)) {}
    DisposableAction& operator=(DisposableAction&& other) noexcept {
        if (this != &other) {
            // The action held so far runs now; overwriting it would drop it without a release.
            Dispose();
            _release = std::exchange(other._release, nullptr);
        }
        return *this;
    }
    DisposableAction(const DisposableAction&) = delete;
    DisposableAction& operator=(const DisposableAction&) = delete;
    ~DisposableAction() { Dispose(); }

    void Dispose() {
        // A release that calls Dispose again finds _release already empty.
        if (auto release = std::exchange(_release, nullptr)) release();
    }

private:
    std::function<void()> _release;
};

}  // namespace cv
