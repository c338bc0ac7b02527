#include "app/startup/StartupCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace cv {

std::shared_ptr<Camera> StartupCamera::AddTo(GameObject& entry) {
    auto object = GameObject::Create("StartupCamera", &entry);
    auto camera = object->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Vec4(0, 0, 0, 1));
    camera->SetCullingMask(0);
    // Below the overlay's cameras, which draw the start-up background over it.
    camera->SetDepth(-100);
    return camera;
}

}  // namespace cv
