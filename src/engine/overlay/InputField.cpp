/*
 * Edits a UTF-8 string and keeps the keyboard focus in a static shared by the inputs. Update feeds
 * the frame's keys to Insert, DeleteBack and Submit; edits pass through SetValue, which cuts,
 * stores, refreshes the label and then tells the listeners. OnSelect runs the callbacks for
 * gaining the focus, LoseFocus those for losing it.
 */
#include "engine/overlay/InputField.h"

#include "engine/input/Input.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/overlay/ScopedCurrent.h"
#include "engine/scene/GameObject.h"

namespace cv {
namespace {
// UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts each character once, by
// its first byte.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The text cut after `limit` code points (never inside one).
std::string CutToCodePoints(std::string text, int32_t limit) {
    if (limit <= 0) return text;
    int32_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i])) continue;
        // With limit 2, "aéb" is cut at byte 3, where the third character begins, leaving "aé".
        if (count++ == limit) return text.substr(0, i);
    }
    return text;
}
}  // namespace

void InputField::SetValue(std::string value) {
    value = CutToCodePoints(std::move(value), _characterLimit);
    // Compared after the cut, so typing past the limit notifies nobody.
    if (value == _value) return;
    _value = std::move(value);
    Show();
    ScopedCurrent<InputField> current(_current, this);
    OnChangeSignal.Dispatch(_value);
}

void InputField::Insert(const std::string& typed) {
    if (_selected) SetValue(_value + typed);
}

void InputField::DeleteBack() {
    if (!_selected || _value.empty()) return;
    size_t end = _value.size() - 1;
    while (end > 0 && IsContinuation(_value[end])) --end;
    // For "aé", end steps back from byte 2 to 1, so both bytes of the last character go.
    SetValue(_value.substr(0, end));
}

void InputField::Submit() {
    if (!_selected) return;
    ScopedCurrent<InputField> current(_current, this);
    OnSubmitSignal.Dispatch(_value);
}

void InputField::Update() {
    Widget::Update();
    if (!_selected) return;
    const auto& input = Input::Instance();
    if (!input.InputString().empty()) Insert(input.InputString());
    if (input.GetKeyDown(KeyCode::Backspace)) DeleteBack();
    // Return is handled last, so a submit carries the text typed in the same frame.
    if (input.GetKeyDown(KeyCode::Return)) Submit();
}

void InputField::SetSelected(bool selected) {
    if (selected == _selected) return;
    auto& pointers = PointerEventSystem::Instance();
    GameObject* object = GetGameObject();
    if (selected && object && object->ActiveInHierarchy()) {
        pointers.SetSelectedObject(object);
    } else if (selected) {
        OnSelect(true);
    } else if (object && pointers.SelectedObject() == object) {
        pointers.SetSelectedObject(nullptr);
    } else {
        OnSelect(false);
    }
}

void InputField::OnSelect(bool selected) {
    if (selected) {
        if (_selected) return;
        // One focus at a time: the input that had it loses it first.
        if (_focused && _focused != this) _focused->SetSelected(false);
        _selected = true;
        _focused = this;
        // The focus is already taken here; only the callbacks are skipped while an input runs its
        // own.
        if (_current) return;
        ScopedCurrent<InputField> current(_current, this);
        if (onSelect.HasValid()) onSelect.Execute();
        SelectSignal.Dispatch(true);
        return;
    }
    if (!_selected) return;
    LoseFocus();
}

void InputField::LoseFocus() {
    // Cleared before the callbacks, so a deselection from inside one finds nothing to do.
    _selected = false;
    if (_focused == this) _focused = nullptr;
    ScopedCurrent<InputField> current(_current, this);
    if (onUnselect.HasValid()) onUnselect.Execute();
    SelectSignal.Dispatch(false);
}

void InputField::OnDisable() {
    Widget::OnDisable();
    if (!_selected) return;
    PointerEventSystem::Instance().ForgetSelected(GetGameObject());
    LoseFocus();
}

void InputField::OnDestroy() {
    Widget::OnDestroy();
    // Covers an input selected while inactive; once OnDisable has dropped the focus, the callbacks
    // do not run again.
    if (_selected) LoseFocus();
}

InputField::~InputField() {
    if (_focused == this) _focused = nullptr;
    if (_current == this) _current = nullptr;
}

void InputField::SetMasked(bool masked) {
    if (masked == _masked) return;
    _masked = masked;
    Show();
}

void InputField::Show() {
    auto label = TextLabel.lock();
    if (!label) return;
    if (!_masked) {
        label->SetText(Label::Escape(_value));
        return;
    }
    std::string mask;
    for (char c : _value)
        if (!IsContinuation(c)) mask += MaskGlyph;
    label->SetText(mask);
}

}  // namespace cv
