#include "engine/overlay/InputField.h"

namespace cv {
namespace {
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The text cut after `limit` code points (never inside one).
std::string CutToCodePoints(std::string text, int32_t limit) {
    if (limit <= 0) return text;
    int32_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i])) continue;
        if (count++ == limit) return text.substr(0, i);
    }
    return text;
}
}  // namespace

void InputField::SetValue(std::string value) {
    value = CutToCodePoints(std::move(value), _characterLimit);
    if (value == _value) return;
    _value = std::move(value);
    Show();
    OnChangeSignal.Dispatch(_value);
}

void InputField::Insert(const std::string& typed) {
    if (_selected) SetValue(_value + typed);
}

void InputField::DeleteBack() {
    if (!_selected || _value.empty()) return;
    size_t end = _value.size() - 1;
    while (end > 0 && IsContinuation(_value[end])) --end;
    SetValue(_value.substr(0, end));
}

void InputField::Submit() {
    if (_selected) OnSubmitSignal.Dispatch(_value);
}

void InputField::Show() {
    if (auto label = TextLabel.lock()) label->SetText(Label::Escape(_value));
}

}  // namespace cv
