/*
 * Start hooks two loops onto the routine runner behind a shared flag: the model's update and a
 * coroutine that flushes the log.
 */
#include "app/events/ModelUpdateProvider.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "core/IRoutineRunner.h"
#include "model/Model.h"
#include "platform/compose/Injector.h"

namespace cv {

ModelUpdateProvider::ModelUpdateProvider(Injector& injector)
    : ModelUpdateProvider(injector.Get<Model>().get(), injector.Get<IRoutineRunner>()) {}

// The model is held as a bare pointer, so it must outlive the registered callback.
ModelUpdateProvider::ModelUpdateProvider(Model* model, std::shared_ptr<IRoutineRunner> runner)
    : _model(model), _routineRunner(std::move(runner)) {
    if (!_model) throw ArgumentNullException("model");
    if (!_routineRunner) throw ArgumentNullException("runner");
}

void ModelUpdateProvider::Start() {
    if (*_running) return;
    *_running = true;
    _routineRunner->RegisterForFixedUpdate([model = _model] { model->Update(); });
    _routineRunner->StartCoroutine(FlushLog(_running));
}

// Static and given the flag by shared pointer, so the coroutine does not depend on this object's
// lifetime.
Routine ModelUpdateProvider::FlushLog(std::shared_ptr<bool> running) {
    const Wait endOfFrame = Wait::EndOfFrame();
    while (*running) {
        co_yield endOfFrame;
        Log::Logger()->Update();
    }
}

}  // namespace cv
