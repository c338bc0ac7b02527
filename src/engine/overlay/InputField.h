#pragma once
// A widget that takes typed text while it has the focus (it takes it when pressed and loses
// it when another object is selected). Its label shows the text exactly as typed: the
// text is escaped before it meets the label's mark-up.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/input/IPointerHandler.h"
#include "engine/overlay/Label.h"
#include "engine/overlay/Widget.h"
#include "platform/compose/Signal.h"

namespace cv {

class InputField final : public Widget, public IPointerHandler {
public:
    InputField() { SetHitTarget(true); }

    std::weak_ptr<Label> TextLabel;
    Signal<std::string> OnChangeSignal;
    Signal<std::string> OnSubmitSignal;

    const std::string& Value() const { return _value; }
    // Sets the text (cut to the limit) and tells the listeners when it changed.
    void SetValue(std::string value);
    // Characters (code points) at most; 0 for no limit.
    int32_t CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int32_t limit) { _characterLimit = limit; }

    bool IsSelected() const { return _selected; }
    void SetSelected(bool selected) { _selected = selected; }
    // Typed text and the back key, taken only while the field has the focus.
    void Insert(const std::string& typed);
    void DeleteBack();
    void Submit();

    void OnSelect(bool selected) override { _selected = selected; }

private:
    void Show();

    std::string _value;
    int32_t _characterLimit = 0;
    bool _selected = false;
};

}  // namespace cv
