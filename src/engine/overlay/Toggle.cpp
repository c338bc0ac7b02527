/*
 * Paints the check mark before dispatching, so a listener runs with the mark already updated;
 * setting the value it already has does nothing.
 */
#include "engine/overlay/Toggle.h"

namespace cv {

void Toggle::SetValue(bool value) {
    if (value == _value) return;
    _value = value;
    ShowValue();
    OnChangeSignal.Dispatch(_value);
}

void Toggle::ShowValue() {
    if (auto mark = Checkmark.lock()) mark->SetAlpha(_value ? 1.0f : 0.0f);
}

}  // namespace cv
