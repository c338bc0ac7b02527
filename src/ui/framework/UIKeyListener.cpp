/*
 * Keeps one subscription per combination of key, state and focus rule, each with its own list of
 * callbacks, and polls them every frame. Update runs two passes over the same list, first the
 * subscriptions free of the pointer, then the hover-bound ones. Both passes are skipped while an
 * input field has the focus.
 */
#include "ui/framework/UIKeyListener.h"

#include "engine/input/Input.h"
#include "engine/overlay/InputField.h"
#include "engine/overlay/UICamera.h"

namespace cv {

void UIKeyListener::AddListener(KeyCode key, const Callback& callback, KeyState keyState, bool respectFocus) {
    Subscribtion* found = nullptr;
    for (const auto& s : _subscribtions)
        if (s->Key == key && s->State == keyState && s->RespectFocus == respectFocus) {
            found = s.get();
            break;
        }
    // Adding Space, Down, false twice gives one entry with two callbacks, while Space, Down, true
    // opens a second entry, because the focus rule is part of the match.
    if (!found) {
        auto made = std::make_unique<Subscribtion>();
        made->Key = key;
        made->State = keyState;
        made->RespectFocus = respectFocus;
        found = made.get();
        _subscribtions.push_back(std::move(made));
    }
    found->OnEvent.Add(callback);
}

void UIKeyListener::RemoveListener(KeyCode key, const Callback& callback, KeyState keyState) {
    if (!callback) return;
    for (const auto& s : _subscribtions)
        if (s->Key == key && s->State == keyState) {
            s->OnEvent.Remove(callback);
            return;
        }
}

bool UIKeyListener::Fires(const Subscribtion& subscribtion) {
    const Input& input = Input::Instance();
    switch (subscribtion.State) {
        case KeyState::Down: return input.GetKeyDown(subscribtion.Key);
        case KeyState::Up: return input.GetKeyUp(subscribtion.Key);
        case KeyState::Pressed: return input.GetKey(subscribtion.Key);
    }
    return false;
}

void UIKeyListener::Process(bool respectFocus) {
    // By index: a callback may add subscriptions, which wait for the next frame.
    const size_t count = _subscribtions.size();
    for (size_t i = 0; i < count && i < _subscribtions.size(); ++i) {
        // The reference is to the subscription itself, not to its slot in the vector, so it stays
        // valid when a callback adds a subscription and the vector reallocates.
        Subscribtion& s = *_subscribtions[i];
        if (s.RespectFocus == respectFocus && Fires(s)) s.OnEvent.Execute();
    }
}

void UIKeyListener::Update() {
    if (InputField::Focused()) return;
    Process(false);
    // Asked only after the first pass, so a change of the hovered object made by its callbacks
    // already counts here.
    if (UICamera::HoveredObject() != _self) return;
    Process(true);
}

}  // namespace cv
