#pragma once
// Routines: resumable procedures written as C++ coroutines that the frame loop resumes on
// later frames. A routine says when it wants to go on by yielding a Wait:
//
//     Routine Pump(Model& model) {
//         while (true) {
//             model.Drain();
//             co_yield Wait::Seconds(0.1f);
//         }
//     }
//
// Write routines as free or member functions that take what they need by value or by
// pointer: the captures of a lambda coroutine end with the lambda.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace cv {

class RoutineState;

// The handle of a started routine: whether it has ended, and a way to end it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}
    bool IsDone() const;
    void Stop() const;
    explicit operator bool() const { return _state != nullptr; }
    bool operator==(const RoutineHandle& other) const { return _state == other._state; }

private:
    std::shared_ptr<RoutineState> _state;
};

// When a routine goes on.
class Wait {
public:
    enum class Kind { NextFrame, EndOfFrame, Seconds, FixedStep, Until, Routine };

    // The next frame, after the update (also what `co_yield nullptr` means).
    static Wait NextFrame() { return Wait(Kind::NextFrame); }
    // The end of this frame, after drawing.
    static Wait EndOfFrame() { return Wait(Kind::EndOfFrame); }
    // The first frame at which the engine time has moved on by `seconds`.
    static Wait Seconds(float seconds) {
        Wait w(Kind::Seconds);
        w._seconds = seconds;
        return w;
    }
    // After the next fixed step.
    static Wait FixedStep() { return Wait(Kind::FixedStep); }
    // The first later frame at which the condition holds (a download that is done, ...).
    static Wait Until(std::function<bool()> condition) {
        Wait w(Kind::Until);
        w._condition = std::move(condition);
        return w;
    }
    // The first later frame at which another routine has ended.
    static Wait For(RoutineHandle routine) {
        Wait w(Kind::Routine);
        w._routine = std::move(routine);
        return w;
    }

    Kind GetKind() const { return _kind; }
    float SecondsToWait() const { return _seconds; }
    const std::function<bool()>& Condition() const { return _condition; }
    const RoutineHandle& Awaited() const { return _routine; }

private:
    explicit Wait(Kind kind) : _kind(kind) {}
    Kind _kind;
    float _seconds = 0;
    std::function<bool()> _condition;
    RoutineHandle _routine;
};

// The coroutine type of a routine; it owns its frame until it is started.
class Routine {
public:
    struct promise_type {
        Wait NextWait = Wait::NextFrame();
        std::exception_ptr Error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Wait wait) {
            NextWait = std::move(wait);
            return {};
        }
        std::suspend_always yield_value(std::nullptr_t) {
            NextWait = Wait::NextFrame();
            return {};
        }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(_handle); }
    // Hands the frame over to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

}  // namespace cv
