/*
 * Runs coroutines: a new routine is resumed at once up to its first yield and listed if it has not
 * ended, then each pass steps the listed ones whose wait is due in that phase. Ending a routine
 * marks it done and destroys its frame, but its entry stays listed until the sweep, so indices
 * hold during a pass. Handles share the state and can be asked after the entry is gone.
 */
#include "engine/runtime/RoutineScheduler.h"

#include <algorithm>

#include "base/Format.h"
#include "base/Log.h"

namespace cv {

bool RoutineHandle::IsDone() const { return !_state || _state->IsDone(); }

void RoutineHandle::Stop() const {
    if (_state) _state->Stop();
}

RoutineState::~RoutineState() {
    if (_handle) _handle.destroy();
}

// While the routine runs only the flag is set; Step sees it once resume returns and destroys the
// frame then.
void RoutineState::Stop() {
    _done = true;
    // A routine that stops itself keeps its frame until it has suspended.
    if (!_running && _handle) std::exchange(_handle, {}).destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Behaviour* owner, std::string ownerName) {
    auto state = std::make_shared<RoutineState>();
    state->_handle = routine.Release();
    state->_owner = owner;
    state->_ownerName = std::move(ownerName);
    if (!state->_handle) {
        state->_done = true;
        return RoutineHandle(state);
    }
    Step(state);
    if (!state->_done) _routines.push_back(state);
    return RoutineHandle(state);
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (size_t i = 0; i < _routines.size(); ++i) {
        // Destroying a frame runs its locals' destructors, which may start routines and reallocate
        // the list; the index and this copy survive that.
        auto state = _routines[i];
        if (state->_owner == owner) state->Stop();
    }
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < _routines.size(); ++i) {
        auto state = _routines[i];
        state->Stop();
    }
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(_routines.begin(), _routines.end(), [](const auto& s) { return !s->_done; }));
}

bool RoutineScheduler::IsDue(const RoutineState& state, Phase phase, int64_t frame, int64_t fixedStep, double time) {
    const Wait& wait = state._wait;
    switch (wait.GetKind()) {
        case Wait::Kind::EndOfFrame: return phase == Phase::EndOfFrame;
        // A routine that yields during fixed step 7 is due at step 8 at the earliest, never twice
        // in one step.
        case Wait::Kind::FixedStep: return phase == Phase::FixedStep && fixedStep > state._yieldFixedStep;
        default: break;
    }
    // The remaining kinds need a later frame, so even a wait of zero seconds yielded in frame 10
    // resumes no sooner than frame 11.
    if (phase != Phase::Frame || frame <= state._yieldFrame) return false;
    switch (wait.GetKind()) {
        case Wait::Kind::Seconds: return time >= state._resumeAt;
        case Wait::Kind::Until: return !wait.Condition() || wait.Condition()();
        case Wait::Kind::Routine: return wait.Awaited().IsDone();
        default: return true;
    }
}

void RoutineScheduler::Resume(Phase phase, int64_t frame, int64_t fixedStep, double time) {
    // Step stamps waits with these values, so a routine started between passes counts its wait
    // from the latest pass.
    _frame = frame;
    _fixedStep = fixedStep;
    _time = time;
    // Routines started during this pass wait for the next one.
    size_t count = _routines.size();
    for (size_t i = 0; i < count && i < _routines.size(); ++i) {
        if (_routines[i]->_done) continue;
        auto state = _routines[i];
        bool due;
        try {
            due = IsDue(*state, phase, frame, fixedStep, time);
        } catch (const std::exception& error) {
            Log::Error(Format("The wait of a routine of '{0}' failed", state->_ownerName), error);
            state->Stop();
            continue;
        }
        if (due) Step(state);
    }
}

void RoutineScheduler::Step(const std::shared_ptr<RoutineState>& state) {
    state->_running = true;
    state->_handle.resume();
    state->_running = false;
    auto& promise = state->_handle.promise();
    if (promise.Error) {
        try {
            std::rethrow_exception(promise.Error);
        } catch (const std::exception& error) {
            Log::Error(Format("A routine of '{0}' failed", state->_ownerName), error);
        } catch (...) {
            Log::Error(Format("A routine of '{0}' failed", state->_ownerName));
        }
        Finish(*state);
        return;
    }
    if (state->_done || state->_handle.done()) {
        Finish(*state);
        return;
    }
    state->_wait = std::move(promise.NextWait);
    promise.NextWait = Wait::NextFrame();
    state->_yieldFrame = _frame;
    state->_yieldFixedStep = _fixedStep;
    // At time 12, a wait of 0.5 seconds is due in the first later frame whose time is 12.5 or
    // more.
    state->_resumeAt = _time + state->_wait.SecondsToWait();
}

void RoutineScheduler::Finish(RoutineState& state) {
    state._done = true;
    if (state._handle) std::exchange(state._handle, {}).destroy();
}

// Belongs between passes: erasing shifts the entries that a running Resume or StopAll reaches by
// index.
void RoutineScheduler::Sweep() {
    _routines.erase(std::remove_if(_routines.begin(), _routines.end(), [](const auto& s) { return s->_done; }),
                    _routines.end());
}

}  // namespace cv
