/*
 * Finds an object's texture widget, preferring a component that implements the interface itself;
 * otherwise each call wraps the UITexture in a new adapter.
 */
#include "core/screen/UITextureWidget.h"

#include "engine/scene/GameObject.h"

namespace cv {

std::shared_ptr<ITextureWidget> UITextureWidget::Find(const GameObject& object) {
    if (auto widget = object.GetComponent<ITextureWidget>()) return widget;
    if (auto texture = object.GetComponent<UITexture>()) return std::make_shared<UITextureWidget>(texture);
    return nullptr;
}

}  // namespace cv
