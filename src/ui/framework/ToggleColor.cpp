/*
 * Colours the target once at start and again on each toggle change, reading the toggle's current
 * value each time; a missing toggle counts as off.
 */
#include "ui/framework/ToggleColor.h"

namespace cv {

void ToggleColor::Start() {
    Recolor();
    if (auto toggle = _toggle.lock()) _change = toggle->OnChangeSignal.AddListener([this](bool) { Recolor(); });
}

void ToggleColor::OnDestroy() {
    if (auto toggle = _toggle.lock()) toggle->OnChangeSignal.RemoveListener(_change);
    Behaviour::OnDestroy();
}

void ToggleColor::Recolor() {
    auto target = _target.lock();
    if (!target) return;
    auto toggle = _toggle.lock();
    constexpr float grey = 204.0f / 255.0f;
    target->SetColor(toggle && toggle->Value() ? Vec4(0, 0, 0, 1) : Vec4(grey, grey, grey, 1));
}

}  // namespace cv
