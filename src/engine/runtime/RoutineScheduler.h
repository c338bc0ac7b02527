#pragma once
// Runs the routines of the frame loop. A started routine runs at once up to its first wait;
// the loop then resumes it in the phase its wait names. A routine that throws is logged and
// ended; the others and the frame go on. Idle frames allocate nothing: finished routines
// are only marked and are swept at the end of the frame. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Routine.h"

namespace cv {

class Behaviour;

class RoutineState {
public:
    ~RoutineState();
    bool IsDone() const { return _done; }
    void Stop();

private:
    friend class RoutineScheduler;
    Routine::Handle _handle;
    const Behaviour* _owner = nullptr;
    std::string _ownerName;
    Wait _wait = Wait::NextFrame();
    int64_t _yieldFrame = 0;
    int64_t _yieldFixedStep = 0;
    double _resumeAt = 0;
    bool _done = false;
    bool _running = false;
};

class RoutineScheduler {
public:
    enum class Phase { Frame, FixedStep, EndOfFrame };

    RoutineHandle Start(Routine routine, const Behaviour* owner, std::string ownerName);
    // Ends every routine of an owner.
    void StopAll(const Behaviour* owner);
    void StopAll();
    // The frame, fixed step and engine time that routines started from now on wait from.
    void SetNow(int64_t frame, int64_t fixedStep, double time) {
        _frame = frame;
        _fixedStep = fixedStep;
        _time = time;
    }
    // Resumes the routines due in a phase of the current frame.
    void Resume(Phase phase, int64_t frame, int64_t fixedStep, double time);
    // Forgets ended routines.
    void Sweep();
    size_t RunningCount() const;

private:
    bool IsDue(const RoutineState& state, Phase phase, int64_t frame, int64_t fixedStep, double time);
    void Step(const std::shared_ptr<RoutineState>& state);
    void Finish(RoutineState& state);

    std::vector<std::shared_ptr<RoutineState>> _routines;
    int64_t _frame = 0;
    int64_t _fixedStep = 0;
    double _time = 0;
};

}  // namespace cv
