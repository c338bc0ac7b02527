/*
 * Counts the elements of the scene's model and adds one build task with that total to a queue the
 * action shares with its caller.
 */
#include "game/BuildSceneElementsAction.h"

#include "core/resources/TaskQueue.h"
#include "model/Model.h"
#include "scene/IGameScene.h"
#include "scene/build/BuildElementTask.h"

namespace cv {

BuildSceneElementsAction::BuildSceneElementsAction(std::shared_ptr<IGameScene> gameScene)
    : _gameScene(std::move(gameScene)), _queue(std::make_shared<TaskQueue>()) {}

std::shared_ptr<TaskQueue> BuildSceneElementsAction::Execute() {
    auto* model = _gameScene ? _gameScene->DomainModel() : nullptr;
    // Without a scene or a model the total is 0, and the task is queued all the same.
    auto total = static_cast<int32_t>(model ? model->ElementCount() : 0);
    _queue->Add(std::make_shared<BuildElementTask>(_gameScene, total), 1);
    return _queue;
}

}  // namespace cv
