/*
 * Both processors ignore what the event carries, a null event included: its arrival is the whole
 * message. Each log line is written before the signal goes out, so it precedes anything the
 * listeners do.
 */
#include "app/events/SessionEventProcessors.h"

#include "app/session/SessionSignals.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"
#include "platform/compose/Injector.h"

namespace cv {

SessionLostEventProcessor::SessionLostEventProcessor(Injector& injector)
    : _onAuthLostSignal(SignalOf<ClientSessionLostSignal>(injector)) {}

bool SessionLostEventProcessor::ProcessTyped(const std::shared_ptr<EventOf<Model*>>&) {
    // Each queued answer is passed on: the command keeps to one sign-out at a time.
    Log::Debug("Session lost.");
    Log::Info("Lost Connection");
    _onAuthLostSignal->Dispatch();
    return true;
}

SessionLimitsEventProcessor::SessionLimitsEventProcessor(Injector& injector)
    : _onSessionLimitsAchievedSignal(SignalOf<ClientSessionLimitsAchievedSignal>(injector)) {}

// Nothing is remembered between events, so a repeated answer sends the signal again.
bool SessionLimitsEventProcessor::ProcessTyped(const std::shared_ptr<EventOf<Model*>>&) {
    Log::Info("<color=yellow>Session Limits Achieved</color>");
    _onSessionLimitsAchievedSignal->Dispatch();
    return true;
}

}  // namespace cv
