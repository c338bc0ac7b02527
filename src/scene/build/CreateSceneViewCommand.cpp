#include "scene/build/CreateSceneViewCommand.h"

#include "app/AppElement.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "platform/compose/Injector.h"
#include "scene/SceneSignals.h"
#include "scene/view/ISceneView.h"

namespace cv {

CreateSceneViewCommand::CreateSceneViewCommand(Injector& injector)
    : _injector(injector),
      _scene(injector.Get<GameObject>(AppElement::SCENE)),
      _sceneViewCreatedSignal(SignalOf<SceneViewCreatedSignal>(injector)) {}

void CreateSceneViewCommand::Execute() {
    if (!Templates::HasKind(ViewKind)) {
        Log::Warn("The scene has no view yet: ISceneView is not bound");
        return;
    }
    std::shared_ptr<ISceneView> view;
    if (Templates::AddComponent(*_scene, ComponentTemplate{ViewKind, {}})) view = _scene->GetComponent<ISceneView>();
    if (!view) {
        Log::Error("The scene view's kind made no ISceneView: it is not bound");
        return;
    }
    _injector.BindValue(view);
    _sceneViewCreatedSignal->Dispatch(view);
}

}  // namespace cv
