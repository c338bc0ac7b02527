#pragma once
// The event pump: while it runs, a routine drains the model's event bus every 0.1 s, so
// queued model events reach their processors in batches on the main thread. The first drain
// comes 0.1 s after Start; after Stop one more drain runs at the next resumption.
#include <memory>

#include "engine/runtime/Routine.h"

namespace cv {

class EventManager;
class IRoutineRunner;
class Injector;

class EventManagerUpdateProvider {
public:
    static constexpr float DrainInterval = 0.1f;

    explicit EventManagerUpdateProvider(Injector& injector);
    EventManagerUpdateProvider(EventManager* events, std::shared_ptr<IRoutineRunner> runner);

    void Start();
    void Stop();
    bool IsRunning() const { return *_running; }

private:
    static Routine Drain(EventManager* events, std::shared_ptr<bool> running);

    EventManager* _eventManager;
    std::shared_ptr<IRoutineRunner> _routineRunner;
    // Shared with the routine, which may outlive the provider by one resumption.
    std::shared_ptr<bool> _running = std::make_shared<bool>(false);
    RoutineHandle _routine;
};

}  // namespace cv
