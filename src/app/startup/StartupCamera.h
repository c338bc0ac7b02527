#pragma once
// The start scene's camera: a child of the entry object that shows nothing (it clears to the
// start-up colour and culls every layer) until the table camera takes its place, which
// disables and removes it. The composition root binds it as APP_STARTUP_CAMERA.
#include <memory>

namespace cv {

class Camera;
class GameObject;

class StartupCamera {
public:
    static std::shared_ptr<Camera> AddTo(GameObject& entry);
};

}  // namespace cv
