#include "scene/build/CreateSelectionFrameCommand.h"

#include "app/AppElement.h"
#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "platform/compose/Injector.h"
#include "scene/build/SceneTemplates.h"

namespace cv {

CreateSelectionFrameCommand::CreateSelectionFrameCommand(Injector& injector)
    : _sceneRoot(injector.Get<GameObject>(AppElement::SCENE)) {}

void CreateSelectionFrameCommand::Execute() {
    // The kind's own class binds its view once it exists; until then the frame has none.
    if (!Templates::HasKind(ViewKind)) Log::Warn("The selection frame has no view yet: nothing is bound for it");
    Templates::Instantiate(SceneTemplates::SelectionFramePath, _sceneRoot.get());
}

}  // namespace cv
