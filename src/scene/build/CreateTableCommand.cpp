/*
 * Adds an empty container with a table view to the scene object, which must be bound before this
 * command is made.
 */
#include "scene/build/CreateTableCommand.h"

#include "app/AppElement.h"
#include "engine/scene/GameObject.h"
#include "platform/compose/Injector.h"
#include "scene/table/GameTableView.h"

namespace cv {

CreateTableCommand::CreateTableCommand(Injector& injector)
    : _injector(injector), _sceneRoot(injector.Get<GameObject>(AppElement::SCENE)) {}

void CreateTableCommand::Execute() {
    auto container = GameObject::Create("table-container", _sceneRoot.get());
    container->GetTransform().SetLocalRotation(Quat(1, 0, 0, 0));
    // The key is bound to the view that AddComponent returns, not to the container object.
    _injector.BindValue(container->AddComponent<GameTableView>(), AppElement::SCENE_TABLE_CONTAINER);
}

}  // namespace cv
