/*
 * Connects a drop area to its sources of drags when the mediator is registered, one Initialize
 * call for each.
 */
#include "ui/hand/UIDragAreaMediator.h"

#include "core/input/IInputDispatcher.h"
#include "core/input/IInputManager.h"
#include "platform/compose/Injector.h"
#include "scene/view/ISceneView.h"

namespace cv {

UIDragAreaMediator::UIDragAreaMediator(Injector& injector)
    : SceneView(injector.TryGet<ISceneView>()), InputManager(injector.TryGet<IInputManager>()) {}

void UIDragAreaMediator::OnRegister() {
    auto& view = GetView();
    // A scene view that is missing or is no dispatcher casts to null, which Initialize accepts
    // without subscribing.
    view.Initialize(std::dynamic_pointer_cast<IInputDispatcher>(SceneView));
    // The dispatcher lives as long as its input manager.
    if (InputManager) view.Initialize(std::shared_ptr<IInputDispatcher>(InputManager, &InputManager->Dispatcher()));
}

}  // namespace cv
