/*
 * Makes the view in stages, each of which can end the command with a log line: the kind must be
 * registered, its factory must succeed, and the result must be an ISceneView. Nothing is bound or
 * announced before all three hold.
 */
#include "scene/build/CreateSceneViewCommand.h"

#include "app/AppElement.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "platform/compose/Injector.h"
#include "scene/IGameScene.h"
#include "scene/SceneSignals.h"
#include "scene/view/ISceneView.h"
#include "scene/view/SceneView.h"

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
    // The factory only tells whether it worked, so the view is looked up by its interface
    // afterwards; a kind that made something else leaves `view` null.
    if (Templates::AddComponent(*_scene, ComponentTemplate{ViewKind, {}})) view = _scene->GetComponent<ISceneView>();
    if (!view) {
        Log::Error("The scene view's kind made no ISceneView: it is not bound");
        return;
    }
    // Touch assist asks the scene what a touch landed on: the view meets it here, as it is made.
    if (auto own = std::dynamic_pointer_cast<SceneView>(view)) own->SetGameScene(_injector.TryGet<IGameScene>().get());
    // Bound once the view has its scene and before the signal, so listeners can fetch it ready for
    // use.
    _injector.BindValue(view);
    _sceneViewCreatedSignal->Dispatch(view);
}

}  // namespace cv
