/*
 * Maps three error event names to three signals, each of which carries the event's number
 * unchanged. ProcessTyped returns true in every case, also for a null event or a name it does not
 * know.
 */
#include "app/events/ElementErrorEventProcessor.h"

#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"
#include "model/events/ModelEvents.h"
#include "platform/compose/Injector.h"

namespace cv {

ElementErrorEventProcessor::ElementErrorEventProcessor(Injector& injector)
    : _loadElementErrorSignal(SignalOf<LoadElementErrorSignal>(injector)),
      _createSetupElementErrorSignal(SignalOf<CreateSetupElementErrorSignal>(injector)),
      _exceededRandomElementsNumberSignal(SignalOf<ExceededRandomElementsNumberSignal>(injector)) {}

bool ElementErrorEventProcessor::ProcessTyped(const std::shared_ptr<EventOf<int64_t>>& e) {
    if (!e) return true;
    Log::Debug("<color=red>Got element error event. </color> Event: '{0}'", std::string(e->Name()));
    using Events = Model::Events;
    // The chain sends at most one signal per event; an event with another name leaves only the log
    // line above.
    if (e->Name() == Events::ElementLoadingError) _loadElementErrorSignal->Dispatch(e->Args());
    else if (e->Name() == Events::CreateSetupElementError) _createSetupElementErrorSignal->Dispatch(e->Args());
    else if (e->Name() == Events::ExceededRandomElementsNumber) _exceededRandomElementsNumberSignal->Dispatch(e->Args());
    return true;
}

}  // namespace cv
