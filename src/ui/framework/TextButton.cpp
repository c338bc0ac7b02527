/*
 * Forwards caption, key and click operations to a label and a button held weakly, so each does
 * nothing or gives an empty string once its part is gone. The key operations go through Localize,
 * which caches the label's localization component.
 */
#include "ui/framework/TextButton.h"

#include "base/Log.h"
#include "engine/scene/GameObject.h"

namespace cv {

std::string TextButton::Text() const {
    auto label = Label.lock();
    return label ? label->Text() : std::string();
}

void TextButton::SetText(std::string text) {
    if (auto label = Label.lock()) label->SetText(std::move(text));
}

LocalizeLabel* TextButton::Localize() {
    if (!_lookedUp) {
        // Set before the search, so a failed one is final too: a label assigned after the first
        // call is not looked up.
        _lookedUp = true;
        auto label = Label.lock();
        if (label && label->GetGameObject()) _localize = label->GetGameObject()->GetComponent<LocalizeLabel>();
        Log::Assert(!_localize.expired(), "No localization component on the label '{0}' of a text button",
                    label && label->GetGameObject() ? label->GetGameObject()->Name() : std::string("(none)"));
    }
    return _localize.lock().get();
}

std::string TextButton::TextId() {
    auto* localize = Localize();
    return localize ? localize->Key() : std::string();
}

void TextButton::SetTextId(std::string key) {
    auto* localize = Localize();
    if (!localize) return;
    localize->SetKey(std::move(key));
    // Whatever else on the label's object localizes shows the new text too.
    if (auto* object = localize->GetGameObject())
        for (const auto& other : object->GetComponentsInChildren<LocalizeLabel>())
            if (other.get() != localize) other->Localize();
}

void TextButton::SetOnClick(const std::shared_ptr<Signal<>>& clickSignal) {
    auto button = Button.lock();
    if (!button || !clickSignal) return;
    // The callback shares ownership of the signal, which therefore lives as long as the button
    // keeps the callback.
    button->OnClickSignal.AddListener([clickSignal] { clickSignal->Dispatch(); });
}

void TextButton::Click() {
    if (auto button = Button.lock()) button->OnClickSignal.Dispatch();
}

void TextButton::SetActive(bool isActive) {
    if (auto* object = GetGameObject()) object->SetActive(isActive);
    // The button may sit on another object than this component, so both are switched.
    if (auto button = Button.lock())
        if (auto* object = button->GetGameObject()) object->SetActive(isActive);
}

}  // namespace cv
