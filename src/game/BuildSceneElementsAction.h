#pragma once
// Puts the building of the scene's element objects into a task queue of its own (one build
// task counting the model's elements), so the loading dialog shows the build as the step
// after the resource preload. The queue is returned unstarted.
#include <memory>

namespace cv {

class IGameScene;
class TaskQueue;

class BuildSceneElementsAction {
public:
    explicit BuildSceneElementsAction(std::shared_ptr<IGameScene> gameScene);

    std::shared_ptr<TaskQueue> Execute();
    void Dispose() {}

private:
    std::shared_ptr<IGameScene> _gameScene;
    std::shared_ptr<TaskQueue> _queue;
};

}  // namespace cv
