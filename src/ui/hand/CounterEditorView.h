#pragma once
// What the two counter editors share: the background that applies and closes (Space
// anywhere, the left button or a click over it), the keys that step the value over it (plus
// or equals, minus), the wheel that steps it while the editor is open, the sound of each
// change, and the counter the edited value goes to when the editor closes. There is no
// cancel: every way of closing applies the value, and nothing reaches the model before.
//
// Judgements kept here:
//   - A wheel delta is made a whole step by rounding up only after it is clamped into the
//     integer range (a delta that is not a number steps nothing).
//   - An editor that found no counter of its kind writes nothing when it closes.
// Main thread only.
#include <cstdint>
#include <memory>

#include "core/audio/SystemSounds.h"
#include "platform/compose/Signal.h"
#include "ui/hand/ElementViewBase.h"

namespace cv {

class Button;
class Counter;
class GameObject;
class Widget;

class CounterEditorView : public ElementViewBase {
public:
    // Set in the template. The background may carry a key listener and a better event trigger.
    std::weak_ptr<GameObject> ClosePanel;
    std::weak_ptr<Widget> ElementArea;

    Signal<SystemSounds> PlayValueChangeSoundSignal;
    int32_t CurrentValue = 0;
    int32_t StartValue = 0;

    void ApplyAndClose() { CloseSignal.Dispatch(); }
    virtual void ChangeValue(int32_t value) = 0;
    void OnMouseWheel(float delta);
    virtual void AdaptFontSize() = 0;
    // The counter the value is written to when the editor closes; none when there is none
    // to write to.
    virtual std::shared_ptr<Counter> ValueTarget() const = 0;

protected:
    // The background's keys, click and the wheel.
    void BindClosePanel();
    void BindStep(const std::weak_ptr<Button>& button, int32_t step);
    void PlayChangeSound(int32_t value);
    void OnDestroy() override;

    Vec3 _bounding{0};
    std::shared_ptr<IInputManager> _input;

private:
    ListenerId _wheel = 0;
};

}  // namespace cv
