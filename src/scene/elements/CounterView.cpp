/*
 * Finds the text label once, in Init, and writes the number and the look through a handle to it.
 * Until Init has found a label, the other two methods return without doing anything.
 */
#include "scene/elements/CounterView.h"

#include <charconv>
#include <cmath>
#include <string>

#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace cv {

ElementView* CounterView::Init(SceneElement& element) {
    ElementView::Init(element);
    auto label = GetGameObject()->GetComponentInChildren<WorldTextLabel>(true);
    _label = label;
    if (!label) Log::Error("CounterView '{0}' has no label", GetGameObject()->Name());
    return this;
}

void CounterView::SetValue(int32_t value, bool) {
    auto* label = Label();
    if (!label) return;
    // to_chars knows no locale: a minus sign and the digits, never a group separator.
    char digits[16];
    // The longest value, -2147483648, takes 11 characters, so the result needs no error check. No
    // terminating zero is written, hence the end pointer.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    label->SetText(std::string(digits, end));
}

void CounterView::AdjustLabel(float fontSize) {
    auto* label = Label();
    if (!label) return;
    label->SetResizeFreely(true);
    label->SetCentered(true);
    label->SetGradient(false);
    label->SetOutline(true);
    label->SetKeepCrispWhenShrunk(false);
    // A font size of 2 gives 200 points; 3 gives 300, which becomes 256 points at a scale of 300 /
    // 256 = 1.171875.
    auto size = static_cast<int32_t>(std::ceil(SizeModificator * fontSize));
    if (size > MaxFontSize) {
        const float scale = static_cast<float>(size) / MaxFontSize;
        label->GetTransform().SetLocalScale(Vec3(scale, scale, 1));
        size = MaxFontSize;
    }
    label->SetFontSize(size);
    label->SetText({});
}

}  // namespace cv
