#pragma once
// A widget that takes typed text while it has the keyboard focus: it takes the focus when
// it is selected (pressed, or SetSelected) and loses it when another object is selected. Its
// label shows the text exactly as typed: the text is escaped before it meets the label's
// mark-up. A masked input (a password) shows one MaskGlyph per character instead and never
// puts its text into the label; Value() is still the text as typed.
//
// Focus hooks: gaining the focus runs onSelect and dispatches SelectSignal(true), unless
// another input is running its callbacks at that moment (the current input); losing it runs
// onUnselect and dispatches SelectSignal(false). The focus is lost on every path the input
// goes away by (deselected, deactivated, destroyed), so whoever took something on
// onSelect (a keyboard lock) gets onUnselect to give it back; an input without the focus
// ignores a deselection. At most one input has the focus. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/input/IPointerHandler.h"
#include "engine/overlay/CallbackList.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/Widget.h"
#include "platform/compose/Signal.h"

namespace cv {

class InputField final : public Widget, public IPointerHandler {
public:
    InputField() { SetHitTarget(true); }
    ~InputField() override;

    std::weak_ptr<Label> TextLabel;
    Signal<std::string> OnChangeSignal;
    Signal<std::string> OnSubmitSignal;
    CallbackList onSelect;
    CallbackList onUnselect;
    Signal<bool> SelectSignal;

    // The input that has the keyboard focus, or null.
    static InputField* Focused() { return _focused; }
    // The input running its callbacks now, or null.
    static InputField* Current() { return _current; }

    const std::string& Value() const { return _value; }
    // Sets the text (cut to the limit) and tells the listeners when it changed.
    void SetValue(std::string value);
    // Characters (code points) at most; 0 for no limit.
    int32_t CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int32_t limit) { _characterLimit = limit; }

    // The glyph a masked input shows for each character it holds.
    static constexpr const char* MaskGlyph = "\u2022";
    bool IsMasked() const { return _masked; }
    void SetMasked(bool masked);

    bool IsSelected() const { return _selected; }
    // Takes or gives up the focus as a selection by the pointer would.
    void SetSelected(bool selected);
    // Typed text and the back key, taken only while the field has the focus.
    void Insert(const std::string& typed);
    void DeleteBack();
    void Submit();

    void OnSelect(bool selected) override;

protected:
    // While it has the focus: takes the frame's typed text, the back key and the return key
    // (which submits).
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show();
    void LoseFocus();

    std::string _value;
    int32_t _characterLimit = 0;
    bool _selected = false;
    bool _masked = false;

    static inline InputField* _focused = nullptr;
    static inline InputField* _current = nullptr;
};

}  // namespace cv
