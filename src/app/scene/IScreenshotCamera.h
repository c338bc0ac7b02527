#pragma once
// The table's screenshot camera as the interface reaches it: a request for a picture of the
// table, answered at the end of a later frame with the picture (one texture the camera
// reuses). The table scene's camera component implements it; the interface finds it among
// the scene's components (none while the scene has none).
#include <memory>

#include "platform/compose/Signal.h"

namespace cv {

class Texture2D;

class IScreenshotCamera {
public:
    virtual ~IScreenshotCamera() = default;
    virtual void TakeScreenshot() = 0;
    virtual Signal<std::shared_ptr<Texture2D>>& OnScreenshotReady() = 0;
};

}  // namespace cv
