#pragma once
// Keyboard shortcuts of an overlay object: callbacks by key and key state, each either for
// any time or only while the pointer hovers the listener's own object (a child of it does not
// count). Nothing fires while a text input has the keyboard focus. Every frame it reads the
// keys of the frame: Down fires on the frame a key goes down, Up on the frame it comes up,
// Pressed on every frame it is held; the subscriptions that ignore the pointer run first,
// then, while the pointer is over the object, the others, each group in list order. An idle
// frame allocates nothing. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/EnumNames.h"
#include "engine/input/KeyCode.h"
#include "engine/overlay/CallbackList.h"
#include "engine/runtime/Behaviour.h"

namespace cv {

enum class KeyState : int32_t { Down = 0, Up = 1, Pressed = 2 };

class UIKeyListener final : public Behaviour {
public:
    struct Subscribtion {
        KeyCode Key = KeyCode::None;
        KeyState State = KeyState::Down;
        bool RespectFocus = true;
        CallbackList OnEvent;
    };

    UIKeyListener() = default;

    // Appends the callback (when not empty) to the first subscription of that key, state and
    // focus rule, made and appended first when there is none.
    void AddListener(KeyCode key, const Callback& callback, KeyState keyState = KeyState::Down, bool respectFocus = true);
    // Removes the callback from the first subscription of that key and state, whatever its
    // focus rule; subscriptions left empty stay.
    void RemoveListener(KeyCode key, const Callback& callback, KeyState keyState = KeyState::Down);

    // The subscriptions in order (kept at stable addresses: a callback may add more).
    const std::vector<std::unique_ptr<Subscribtion>>& SubscribtionList() const { return _subscribtions; }

protected:
    void Awake() override { _self = GetGameObject(); }
    void Update() override;

private:
    static bool Fires(const Subscribtion& subscribtion);
    void Process(bool respectFocus);

    std::vector<std::unique_ptr<Subscribtion>> _subscribtions;
    GameObject* _self = nullptr;
};

}  // namespace cv

CV_ENUM_NAMES(cv::KeyState, Down, Up, Pressed);
