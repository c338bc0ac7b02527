/*
 * Ties a menu item's piece to the clickable widget inside its text button. Initialize hooks the
 * click and OnDestroy unhooks it; between them a click travels on through SelectSignal. Sizes are
 * read from the widget at each call, so they follow its current state.
 */
#include "ui/menus/VisualElement.h"

#include "base/Log.h"
#include "engine/overlay/Button.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace cv {

std::shared_ptr<cv::Button> VisualElement::Clickable() const {
    auto button = Button.lock();
    return button ? button->Button.lock() : nullptr;
}

void VisualElement::Initialize() {
    _transform = &GetTransform();
    auto clickable = Clickable();
    Log::Assert(static_cast<bool>(clickable), "Button is null for VisualElement");
    // The listener id doubles as the "already hooked" flag, so a repeated call doesn't make one
    // click fire twice.
    if (!clickable || _click) return;
    // Remembered apart from Button, so that OnDestroy unhooks the very widget hooked here.
    _clickable = clickable;
    _click = clickable->OnClickSignal.AddListener([this] { SelectSignal.Dispatch(); });
}

int32_t VisualElement::Width() const {
    auto clickable = Clickable();
    return clickable ? static_cast<int32_t>(clickable->Width()) : 0;
}

int32_t VisualElement::Height() const {
    auto clickable = Clickable();
    return clickable ? static_cast<int32_t>(clickable->Height()) : 0;
}

void VisualElement::SetLocalPosition(float x, float y) {
    // Before Initialize has cached the transform, it is looked up on the spot.
    Transform& transform = _transform ? *_transform : GetTransform();
    transform.SetLocalPosition(Vec3(x, y, 0));
}

void VisualElement::SetScale3f(float value) {
    Transform& transform = _transform ? *_transform : GetTransform();
    transform.SetLocalScale(Vec3(value));
}

void VisualElement::OnDestroy() {
    // The listener captures a bare `this`, so it must go before the piece does.
    if (auto clickable = _clickable.lock()) clickable->OnClickSignal.RemoveListener(_click);
    _transform = nullptr;
    Component::OnDestroy();
}

}  // namespace cv
