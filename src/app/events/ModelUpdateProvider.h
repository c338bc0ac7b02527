#pragma once
// The model pump: once started, `Model.Update` runs on every fixed step (the room connection
// is pumped there) and the installed logger writes the lines queued from other threads at the
// end of every frame. It runs for the rest of the application's life.
#include <memory>

#include "engine/runtime/Routine.h"

namespace cv {

class IRoutineRunner;
class Injector;
class Model;

class ModelUpdateProvider {
public:
    explicit ModelUpdateProvider(Injector& injector);
    ModelUpdateProvider(Model* model, std::shared_ptr<IRoutineRunner> runner);

    void Start();
    bool IsRunning() const { return *_running; }

private:
    static Routine FlushLog(std::shared_ptr<bool> running);

    Model* _model;
    std::shared_ptr<IRoutineRunner> _routineRunner;
    std::shared_ptr<bool> _running = std::make_shared<bool>(false);
};

}  // namespace cv
