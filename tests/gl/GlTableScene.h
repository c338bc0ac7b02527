#pragma once
// The table scene the GL tests draw: the scene's scaffolding made by its build commands (root,
// light, table container and the table camera; the screenshot camera when asked), the default
// table fitted by the table service, and one red card of 6 by 9 lying face up in its middle.
// It lives until it is destroyed with the context view.
#include <memory>

#include "platform/compose/Injector.h"
#include "scene/camera/SceneCamera.h"
#include "support/FakeGameScene.h"

namespace cv {
class GameObject;
}

namespace cv::test {

struct GlTableScene {
    // Builds it; `withScreenshotCamera` adds the screenshot camera before the table is fitted.
    explicit GlTableScene(bool withScreenshotCamera);
    ~GlTableScene();
    GlTableScene(const GlTableScene&) = delete;
    GlTableScene& operator=(const GlTableScene&) = delete;

    std::shared_ptr<GameObject> ContextView;
    Injector Injections;
    std::shared_ptr<FakeGameScene> Scene = std::make_shared<FakeGameScene>();
    SceneCamera TableCamera;
};

}  // namespace cv::test
