#pragma once
// Takes screenshots of the table: a request only sets a flag, which is read once per frame
// after the behaviours' updates; a set flag starts a routine that, at the end of that frame
// (after rendering, before the window presents), draws the camera once into its render
// texture, reads the texture back into the result and hands the result out. Several
// requests in one frame give one shot; every shot is written into the same result texture.
// The camera stays disabled between shots, so the frame's render step never draws it. On
// the object of the template "scene/screenshot/ScreenshotCamera" (kind "ScreenshotCamera",
// properties "Width" and "Height" for its render texture), beside its camera. The interface
// finds it as its IScreenshotCamera.
#include <cstdint>
#include <memory>

#include "app/scene/IScreenshotCamera.h"
#include "engine/runtime/Behaviour.h"
#include "scene/SceneSignals.h"

namespace cv {

class Camera;
class RenderTexture;
class Texture2D;

class ScreenshotCamera final : public Behaviour, public IScreenshotCamera {
public:
    static constexpr int32_t DefaultWidth = 512;
    static constexpr int32_t DefaultHeight = 512;

    ScreenshotCamera(int32_t width = DefaultWidth, int32_t height = DefaultHeight);

    // Registers the template kind "ScreenshotCamera".
    static void RegisterKind();

    // The camera of the object; null without one.
    Camera* CurrentCamera() const;
    const std::shared_ptr<RenderTexture>& Texture() const { return _texture; }
    const std::shared_ptr<Texture2D>& Result() const { return _result; }
    ScreenshotReadySignal& OnScreenshotReady() override { return *_onScreenshotReady; }

    void TakeScreenshot() override { _takeScreenTrigger = true; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    static Routine MakeScreenshot(ScreenshotCamera* self);

    std::shared_ptr<RenderTexture> _texture;
    std::shared_ptr<Texture2D> _result;
    std::shared_ptr<ScreenshotReadySignal> _onScreenshotReady = std::make_shared<ScreenshotReadySignal>();
    bool _takeScreenTrigger = false;
};

}  // namespace cv
