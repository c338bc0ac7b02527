#pragma once
// The camera that takes screenshots of the table: a copy of "scene/screenshot/ScreenshotCamera"
// under the scene object, its ScreenshotCamera bound by its type. A missing template, or a copy
// without the component, is logged and binds nothing.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class GameObject;
class Injector;

class CreateScreenshotCameraCommand : public Command {
public:
    explicit CreateScreenshotCameraCommand(Injector& injector);
    void Execute();

private:
    Injector& _injector;
    std::shared_ptr<GameObject> _sceneRoot;
};

}  // namespace cv
