/*
 * Copies the screenshot camera's template under the scene object and publishes the component that
 * takes the pictures, so others ask for it by type and need not know the object.
 */
#include "scene/build/CreateScreenshotCameraCommand.h"

#include "app/AppElement.h"
#include "base/Log.h"
#include "core/EngineExtensions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "platform/compose/Injector.h"
#include "scene/build/SceneTemplates.h"
#include "scene/camera/ScreenshotCamera.h"

namespace cv {

CreateScreenshotCameraCommand::CreateScreenshotCameraCommand(Injector& injector)
    : _injector(injector), _sceneRoot(injector.Get<GameObject>(AppElement::SCENE)) {}

void CreateScreenshotCameraCommand::Execute() {
    if (!Templates::Has(SceneTemplates::ScreenshotCameraPath)) {
        Log::Error("Couldn`t load setup camera prefab from resources");
        return;
    }
    auto copy = Templates::Instantiate(SceneTemplates::ScreenshotCameraPath, _sceneRoot.get());
    try {
        // The lookup throws when the copy has no such component. The catch keeps that from ending
        // the scene build; the copy itself stays in the scene.
        _injector.BindValue(EngineExtensions::GetComponentByInterface<ScreenshotCamera>(*copy));
    } catch (const std::exception& error) {
        Log::Error("The screenshot camera has no ScreenshotCamera", error);
    }
}

}  // namespace cv
