#pragma once
// The empty table object: "table-container" under the scene object with its GameTableView,
// bound under SCENE_TABLE_CONTAINER. The table itself is built later from the model.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class GameObject;
class Injector;

class CreateTableCommand : public Command {
public:
    explicit CreateTableCommand(Injector& injector);
    void Execute();

private:
    Injector& _injector;
    std::shared_ptr<GameObject> _sceneRoot;
};

}  // namespace cv
