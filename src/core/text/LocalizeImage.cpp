/*
 * Chooses a texture widget's picture by the device's language when the component wakes.
 */
#include "core/text/LocalizeImage.h"

#include "core/screen/UITextureWidget.h"
#include "engine/runtime/DeviceLanguage.h"
#include "engine/scene/GameObject.h"

namespace cv {

void LocalizeImage::Awake() {
    auto* object = GetGameObject();
    auto widget = object ? UITextureWidget::Find(*object) : nullptr;
    if (!widget) return;
    auto language = DeviceLanguage::Name();
    // Languages are compared as text, so an enumerator's name must equal the device's language
    // name exactly.
    for (const auto& entry : _localizedImages)
        if (EnumName(entry.Locale) == language) {
            widget->SetMainTexture(entry.Image);
            return;
        }
}

}  // namespace cv
