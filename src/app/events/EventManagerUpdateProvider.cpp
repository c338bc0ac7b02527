/*
 * Runs a coroutine that waits, drains the event queue and repeats for as long as a shared flag is
 * set. Start and Stop steer it through that flag, and the constructor rejects null pointers so
 * that the loop needs no checks.
 */
#include "app/events/EventManagerUpdateProvider.h"

#include "base/Errors.h"
#include "core/IRoutineRunner.h"
#include "model/events/EventManager.h"
#include "platform/compose/Injector.h"

namespace cv {

EventManagerUpdateProvider::EventManagerUpdateProvider(Injector& injector)
    : EventManagerUpdateProvider(injector.Get<EventManager>().get(), injector.Get<IRoutineRunner>()) {}

EventManagerUpdateProvider::EventManagerUpdateProvider(EventManager* events, std::shared_ptr<IRoutineRunner> runner)
    : _eventManager(events), _routineRunner(std::move(runner)) {
    if (!_eventManager) throw ArgumentNullException("events");
    if (!_routineRunner) throw ArgumentNullException("runner");
}

void EventManagerUpdateProvider::Start() {
    if (*_running) return;
    *_running = true;
    _routine = _routineRunner->StartCoroutine(Drain(_eventManager, _running));
}

void EventManagerUpdateProvider::Stop() {
    *_running = false;
    _routineRunner->StopCoroutine(_routine);
}

// Static and with parameters by value, so the coroutine's frame holds its own copies across each
// wait and never touches the provider. The event manager must outlive it.
Routine EventManagerUpdateProvider::Drain(EventManager* events, std::shared_ptr<bool> running) {
    do {
        co_yield Wait::Seconds(DrainInterval);
        events->ProcessQueue();
    } while (*running);
}

}  // namespace cv
