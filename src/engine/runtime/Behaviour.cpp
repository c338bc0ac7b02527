/*
 * Ties a component's life to the frame loop: attaching registers it with the Runtime, detaching or
 * destruction removes it, and the registered flag keeps calls from being passed on outside that
 * span. Routines go to the Runtime's scheduler with this pointer as their owner, which is how they
 * are stopped together.
 */
#include "engine/runtime/Behaviour.h"

#include "base/Format.h"
#include "base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace cv {

Behaviour::~Behaviour() {
    if (_registered) Runtime::Instance().Unregister(this);
}

void Behaviour::Attached() {
    Runtime::Instance().Register(this);
    _registered = true;
}

void Behaviour::Detached() {
    StopAllRoutines();
    if (_registered) Runtime::Instance().Unregister(this);
    _registered = false;
}

void Behaviour::Deactivated() { StopAllRoutines(); }

void Behaviour::LiveChanged(bool live) {
    if (_registered) Runtime::Instance().LiveChanged(this, live);
}

void Behaviour::SetTakesPart(BehaviourPhase phase, bool takesPart) {
    const uint32_t bit = 1u << static_cast<uint32_t>(phase);
    // A set bit means stepped out, so a call that changes nothing returns before the Runtime is
    // told.
    if (takesPart == !(_steppedOut & bit)) return;
    _steppedOut = takesPart ? _steppedOut & ~bit : _steppedOut | bit;
    if (_registered) Runtime::Instance().PhaseChanged(this, phase);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    auto* owner = GetGameObject();
    if (!owner || !owner->ActiveInHierarchy()) {
        Log::Error(Format("Routine couldn't be started because the object '{0}' is inactive or destroyed",
                          owner ? owner->Name() : std::string()));
        // The empty routine makes the scheduler return a handle that is already done.
        return Runtime::Instance().Routines().Start(Routine(), this, {});
    }
    return Runtime::Instance().Routines().Start(std::move(routine), this, owner->Name());
}

void Behaviour::StopAllRoutines() { Runtime::Instance().Routines().StopAll(this); }

}  // namespace cv
