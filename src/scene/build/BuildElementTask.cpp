/*
 * Turns two scene signals into a single completion: Start subscribes, each added element moves the
 * count and the progress, and Finish acts once, whether it is reached by the full count, the
 * drained queue, an empty total or a scene that is already gone. The scene is held weakly, so each
 * use locks it first and copes with its absence.
 */
#include "scene/build/BuildElementTask.h"

#include <algorithm>

#include "base/Errors.h"
#include "scene/IGameScene.h"
#include "scene/SceneSignals.h"

namespace cv {

BuildElementTask::BuildElementTask(std::shared_ptr<IGameScene> gameScene, int32_t totalStepsCount)
    : _gameScene(std::move(gameScene)), _totalStepsCount(totalStepsCount) {}

BuildElementTask::~BuildElementTask() { StopListening(); }

// A shared_ptr must already own the task when it gets as far as subscribing, because
// shared_from_this throws otherwise.
void BuildElementTask::Start() {
    if (_done) return;
    if (_totalStepsCount <= 0) return Finish();
    auto scene = _gameScene.lock();
    if (!scene) return Finish();
    // The listeners hold the task weakly: a task dropped by its queue is not kept alive.
    std::weak_ptr<BuildElementTask> self = std::static_pointer_cast<BuildElementTask>(shared_from_this());
    _addedListener = scene->OnElementAdded().AddListener([self](const auto&) {
        if (auto task = self.lock()) task->OnElementAdded();
    });
    _queueListener = scene->OnElementsQueueComplete().AddListener([self] {
        if (auto task = self.lock()) task->Finish();
    });
}

void BuildElementTask::OnElementAdded() {
    if (_done) return;
    // With a total of 4, the third element reports 0.75 and the fourth reports 1 before Finish
    // runs.
    _stepsCount = std::clamp(_stepsCount + 1, 0, _totalStepsCount);
    ReportProgress(static_cast<float>(_stepsCount) / static_cast<float>(_totalStepsCount));
    if (_stepsCount == _totalStepsCount) Finish();
}

void BuildElementTask::Finish() {
    if (_done) return;
    // Set before Complete, so a completion listener that calls Start again returns at once.
    _done = true;
    StopListening();
    Complete();
}

void BuildElementTask::Cancel() { throw ApplicationException("Cancel build exception."); }

void BuildElementTask::Dispose() {
    StopListening();
    OnComplete()->Clear();
    OnCancel()->Clear();
}

void BuildElementTask::StopListening() {
    auto scene = _gameScene.lock();
    if (scene && _addedListener) scene->OnElementAdded().RemoveListener(_addedListener);
    if (scene && _queueListener) scene->OnElementsQueueComplete().RemoveListener(_queueListener);
    // Zeroed ids let Finish, Dispose and the destructor all come through here without removing a
    // listener twice.
    _addedListener = 0;
    _queueListener = 0;
}

}  // namespace cv
