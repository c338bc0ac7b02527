/*
 * Draws the object's camera into an off-screen texture when asked and copies the pixels into a
 * second texture for the listeners. The request flag is read in LateUpdate, which starts the
 * MakeScreenshot routine; that waits for the end of the frame, draws, reads back and dispatches
 * the result. The camera is switched on only for the draw and the read.
 */
#include "scene/camera/ScreenshotCamera.h"

#include "base/Log.h"
#include "engine/content/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace cv {
namespace {
const PropertySpec WidthProperty{"Width", PropertyForm::Integer, 1, RenderTexture::MaxSize};
const PropertySpec HeightProperty{"Height", PropertyForm::Integer, 1, RenderTexture::MaxSize};

void AddScreenshotCamera(GameObject& object, const ComponentTemplate& entry) {
    const auto width = TemplateProperties::Integer(entry, WidthProperty);
    const auto height = TemplateProperties::Integer(entry, HeightProperty);
    object.AddComponent<ScreenshotCamera>(width.value_or(ScreenshotCamera::DefaultWidth),
                                          height.value_or(ScreenshotCamera::DefaultHeight));
}
}  // namespace

// The result takes its size from the render texture, not from the arguments, so the read always
// fits. This needs _texture declared before _result, as members are initialised in declaration
// order.
ScreenshotCamera::ScreenshotCamera(int32_t width, int32_t height)
    : _texture(std::make_shared<RenderTexture>(width, height, "screenshot")),
      _result(std::make_shared<Texture2D>(_texture->Width(), _texture->Height(), TextureFormat::RGBA32, false,
                                          "screenshot")) {}

void ScreenshotCamera::RegisterKind() {
    Templates::RegisterKind("ScreenshotCamera", AddScreenshotCamera, {WidthProperty, HeightProperty});
}

Camera* ScreenshotCamera::CurrentCamera() const { return GetGameObject()->GetComponent<Camera>().get(); }

void ScreenshotCamera::Awake() {
    if (Camera* camera = CurrentCamera()) {
        camera->SetTargetTexture(_texture);
        camera->SetEnabled(false);
    }
}

void ScreenshotCamera::LateUpdate() {
    if (!_takeScreenTrigger) return;
    // Cleared before the routine starts, so a request made while this shot waits gives another
    // shot later.
    _takeScreenTrigger = false;
    StartRoutine(MakeScreenshot(this));
}

Routine ScreenshotCamera::MakeScreenshot(ScreenshotCamera* self) {
    Log::Debug("Attempt to MakeScreenshot");
    co_yield Wait::EndOfFrame();
    // Looked up after the wait, since the camera may have gone meanwhile.
    Camera* camera = self->CurrentCamera();
    if (!camera) {
        Log::Error("The screenshot camera's object has no camera");
        co_return;
    }
    camera->SetEnabled(true);
    camera->SetTargetTexture(self->_texture);
    camera->Render();
    const bool read = Renderer::ReadPixels(self->_texture.get(), 0, 0, self->_texture->Width(),
                                           self->_texture->Height(), *self->_result);
    // Switched off before the read is judged, so a failed read leaves it disabled too.
    camera->SetEnabled(false);
    // A failed read is logged by the renderer; nothing is handed out for it.
    if (!read) co_return;
    Log::Debug("MakeScreenshot");
    self->_onScreenshotReady->Dispatch(self->_result);
}

}  // namespace cv
