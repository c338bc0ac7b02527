/*
 * Places the selection frame in the scene and binds its view if the copy turns out to have one.
 */
#include "scene/build/CreateSelectionFrameCommand.h"

#include "app/AppElement.h"
#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "platform/compose/Injector.h"
#include "scene/build/SceneTemplates.h"
#include "scene/view/SelectionFrameView.h"

namespace cv {

CreateSelectionFrameCommand::CreateSelectionFrameCommand(Injector& injector)
    : _injector(injector), _sceneRoot(injector.Get<GameObject>(AppElement::SCENE)) {}

void CreateSelectionFrameCommand::Execute() {
    // Only a warning, without a return: the frame object is made even when its view cannot be.
    if (!Templates::HasKind(ViewKind)) Log::Warn("The selection frame has no view yet: nothing is bound for it");
    auto frame = Templates::Instantiate(SceneTemplates::SelectionFramePath, _sceneRoot.get());
    // A null frame and a frame without the view end the same way, with nothing bound.
    if (auto view = frame ? frame->GetComponentInChildren<SelectionFrameView>(true) : nullptr) _injector.BindValue(view);
}

}  // namespace cv
