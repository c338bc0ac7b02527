#pragma once
// The scene build's task in the loading queue: it counts the scene elements as the scene
// adds them and completes when the count reaches the total, or when the scene's creation
// queue has run dry, whichever comes first; the table, surface and skybox elements never get
// an object of their own, so the count alone would not always get there. A total of 0
// completes at once. Progress (count over total) is reported for a total above 0. Once done,
// or disposed, the task no longer listens to the scene. A build cannot be cancelled.
// Main thread only.
#include <cstdint>
#include <memory>

#include "core/resources/BaseTask.h"
#include "platform/compose/Signal.h"

namespace cv {

class IGameScene;

class BuildElementTask final : public BaseTask {
public:
    BuildElementTask(std::shared_ptr<IGameScene> gameScene, int32_t totalStepsCount);
    ~BuildElementTask() override;

    int32_t StepsCount() const { return _stepsCount; }
    int32_t TotalStepsCount() const { return _totalStepsCount; }

    void Start() override;
    // Fails with ApplicationException("Cancel build exception.").
    void Cancel() override;
    void Dispose() override;

private:
    void OnElementAdded();
    void Finish();
    void StopListening();

    std::weak_ptr<IGameScene> _gameScene;
    int32_t _totalStepsCount;
    int32_t _stepsCount = 0;
    ListenerId _addedListener = 0;
    ListenerId _queueListener = 0;
    bool _done = false;
};

}  // namespace cv
