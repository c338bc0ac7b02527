/*
 * Connects the input of a counter editor to two actions, closing and stepping the value. Keys,
 * clicks and buttons live on objects of the template, while the wheel comes from the shared input
 * dispatcher and has to be unsubscribed by hand. Closing here only dispatches CloseSignal; the
 * mediator that listens writes the value. The derived class decides in ChangeValue what a step
 * does.
 */
#include "ui/hand/CounterEditorView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/input/IInputDispatcher.h"
#include "core/input/IInputManager.h"
#include "engine/overlay/Button.h"
#include "engine/scene/GameObject.h"
#include "ui/framework/UIBetterEventTrigger.h"
#include "ui/framework/UIKeyListener.h"

namespace cv {

void CounterEditorView::OnMouseWheel(float delta) {
    if (std::isnan(delta)) return;
    // Clamped first: rounding a value beyond the integer range up and converting it is undefined.
    constexpr double Lowest = std::numeric_limits<int32_t>::min(), Highest = std::numeric_limits<int32_t>::max();
    // Rounding goes towards positive infinity: 1.2 becomes 2 and -1.2 becomes -1.
    const double step = std::clamp(std::ceil(static_cast<double>(delta)), Lowest, Highest);
    ChangeValue(static_cast<int32_t>(step));
}

// The derived class calls this after it has set _input, otherwise the wheel stays unbound.
void CounterEditorView::BindClosePanel() {
    if (auto panel = ClosePanel.lock()) {
        if (auto keys = panel->GetComponent<UIKeyListener>()) {
            keys->AddListener(KeyCode::Space, [this] { ApplyAndClose(); }, KeyState::Down, false);
            // One left click over the panel can arrive twice, as this key press and as the
            // trigger's click below. The popup mediator ignores a close signal once its window is
            // closed, so the value is not written again.
            keys->AddListener(KeyCode::Mouse0, [this] { ApplyAndClose(); }, KeyState::Down, true);
            for (KeyCode plus : {KeyCode::KeypadPlus, KeyCode::Equals})
                keys->AddListener(plus, [this] { ChangeValue(1); }, KeyState::Down, true);
            for (KeyCode minus : {KeyCode::KeypadMinus, KeyCode::Minus})
                keys->AddListener(minus, [this] { ChangeValue(-1); }, KeyState::Down, true);
        }
        if (auto trigger = panel->GetComponent<UIBetterEventTrigger>())
            trigger->OnClickSignal.AddListener([this] { ApplyAndClose(); });
    }
    // A nonzero _wheel means already subscribed, so a second call does not make each notch count
    // twice.
    if (_input && !_wheel) _wheel = _input->Dispatcher().OnMouseScrollDiscrete().AddListener([this](float delta) { OnMouseWheel(delta); });
}

void CounterEditorView::BindStep(const std::weak_ptr<Button>& button, int32_t step) {
    if (auto held = button.lock()) held->OnClickSignal.AddListener([this, step] { ChangeValue(step); });
}

void CounterEditorView::PlayChangeSound(int32_t value) {
    // Only the sign matters, and zero takes the upward sound.
    PlayValueChangeSoundSignal.Dispatch(value < 0 ? SystemSounds::counter_down : SystemSounds::counter_up);
}

void CounterEditorView::OnDestroy() {
    // The input manager outlives the editor: its wheel must not reach it afterwards.
    if (_input && _wheel) _input->Dispatcher().OnMouseScrollDiscrete().RemoveListener(_wheel);
    _wheel = 0;
    ElementViewBase::OnDestroy();
    PlayValueChangeSoundSignal.RemoveAllListeners();
}

}  // namespace cv
