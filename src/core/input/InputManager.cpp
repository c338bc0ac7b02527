/*
 * Gathers keyboard, wheel and pointer state and passes it on through a dispatcher created on the
 * manager's own object. Awake does the wiring and must run before the dispatcher is used;
 * OnDestroy undoes it. Update handles the wheel, the scroll lock timer and newly pressed keys,
 * while generic drags run separately: a drag-start signal arms the tracking, and a callback
 * registered with the pointer event system reports movement and release.
 */
#include "core/input/InputManager.h"

#include <algorithm>
#include <cstdlib>

#include "base/Format.h"
#include "base/Log.h"
#include "core/input/InputDispatcher.h"
#include "core/input/InputReciever.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace cv {

void InputManager::Awake() {
    GameObject* owner = GetGameObject();
    _dispatcher = owner->AddComponent<InputDispatcher>();
    _reciever = owner->AddComponent<InputReciever>();
    // The receiver reports into the same dispatcher that the drag listeners below subscribe to;
    // this link is what lets a drag reach HandleOnDragStart.
    _reciever->SetInputDispatcher(_dispatcher);
    _reciever->SetRecieverType(InputRecieverType::GenericHandler);
    owner->SetSurvivesSceneLoad(true);
    owner->SetTag(Tag);
    PointerEventSystem::Instance().SetGenericEventHandler(owner);
    UnlockKeyboard();
    _dragStartListener = _dispatcher->InputOnDragStart().AddListener(
        [this](const std::shared_ptr<InputReciever>& target, const Vec2& position) { HandleOnDragStart(target, position); });
    _dragEndListener = _dispatcher->InputOnDragEnd().AddListener(
        [this](const std::shared_ptr<InputReciever>& target) { HandleOnDragEnd(target); });
    _customInput = PointerEventSystem::Instance().AddCustomInput([this] { TrackGenericDrag(); });
}

void InputManager::OnDestroy() {
    // Guards against destruction before Awake has created the dispatcher.
    if (_dispatcher) {
        _dispatcher->InputOnDragStart().RemoveListener(_dragStartListener);
        _dispatcher->InputOnDragEnd().RemoveListener(_dragEndListener);
    }
    auto& events = PointerEventSystem::Instance();
    events.RemoveCustomInput(_customInput);
    // Clears the handler slot only if it still points at this object, so a handler installed later
    // by someone else stays in place.
    if (events.GenericEventHandler() == GetGameObject()) events.SetGenericEventHandler(nullptr);
}

bool InputManager::GetKey(KeyCode key) const { return KeyboardActive() && Input::Instance().GetKey(key); }
bool InputManager::GetKeyDown(KeyCode key) const { return KeyboardActive() && Input::Instance().GetKeyDown(key); }
bool InputManager::GetKeyUp(KeyCode key) const { return KeyboardActive() && Input::Instance().GetKeyUp(key); }

// Taking the negative of the absolute value maps finger 3 to -3 and leaves -1 as it is.
int32_t InputManager::CurrentTouchId() const { return -std::abs(PointerEventSystem::Instance().CurrentTouchId()); }

int32_t InputManager::TouchCount() const {
    // The joystick's touch is not counted; without touches there is none to leave out.
    return std::max(Input::Instance().TouchCount() - (_isJoystickActive ? 1 : 0), 0);
}

Vec2 InputManager::LastTouchPosition() const { return PointerEventSystem::Instance().LastEventPosition(); }

IInputDispatcher& InputManager::Dispatcher() { return *_dispatcher; }

void InputManager::LockKeyboard() {
    // Locks are counted, so two overlapping holders need two unlocks.
    ++_keyboardLock;
    Log::Debug(Format("LockKeyboard. Lock counter {0}", _keyboardLock));
}

void InputManager::UnlockKeyboard() {
    // The floor at 0 keeps a surplus unlock from cancelling a later lock.
    _keyboardLock = std::max(_keyboardLock - 1, 0);
    Log::Debug(Format("UnlockKeyboard. Lock counter {0}", _keyboardLock));
}

void InputManager::ReleaseKeyboardLock() {
    _keyboardLock = 0;
    Log::Debug("Releas keyboard lock");
}

MouseLockTimeoutSignal& InputManager::OnMouseLockTimeout() {
    // Created on first request; Update skips the dispatch while nobody has asked for the signal.
    if (!_onMouseLockTimeout) _onMouseLockTimeout = std::make_unique<MouseLockTimeoutSignal>();
    return *_onMouseLockTimeout;
}

// Small offsets add up until they reach a whole step. With a factor of 4, two offsets of 3 give
// 0.75 each; the sum 1.5 sends one step of 1, and counting restarts at 0. Opposite movements
// cancel out.
void InputManager::ProcessMouseScroll(float offset) {
    if (_mouseScrollFactor) offset /= _mouseScrollFactor();
    _dispatcher->OnMouseScroll().Dispatch(offset);
    _scrollCounter += offset;
    if (_scrollCounter >= 1 || _scrollCounter <= -1) {
        // One step per call; the rest beyond it is dropped.
        float step = _scrollCounter >= 1 ? 1.0f : -1.0f;
        // Reset before dispatching, so a listener that causes another scroll starts from an empty
        // counter.
        _scrollCounter = 0;
        _dispatcher->OnMouseScrollDiscrete().Dispatch(step);
    }
}

void InputManager::Update() {
    // A window with a wheel and a keyboard feeds them here; the hosted client gets the wheel
    // through JSMouseScrollHandler only.
    Input& input = Input::Instance();
    if (float wheel = input.MouseScrollDelta().y; wheel != 0) ProcessMouseScroll(wheel);
    if (_mouseScrollLock > 0) {
        _mouseScrollLock -= Runtime::Instance().DeltaTime();
        if (_mouseScrollLock <= 0) {
            // Zeroed before the dispatch, so a new lock time set by a listener is not overwritten.
            _mouseScrollLock = 0;
            if (_onMouseLockTimeout) _onMouseLockTimeout->Dispatch();
        }
    }
    if (KeyboardActive() && input.AnyKey()) {
        std::vector<KeyCode> down;
        // Narrows the held keys to those that went down now, so holding a key does not repeat the
        // signal; keys pressed together arrive in one list.
        for (KeyCode key : input.KeysHeld())
            if (input.GetKeyDown(key)) down.push_back(key);
        if (!down.empty()) _dispatcher->OnKeysDown().Dispatch(down);
    }
}

void InputManager::HandleOnDragStart(const std::shared_ptr<InputReciever>& target, const Vec2& position) {
    if (!target) return;
    _isDragging = true;
    // Uses the event system's position instead of the argument, because TrackGenericDrag measures
    // its deltas from that same source.
    _prevTouchPosition = PointerEventSystem::Instance().LastEventPosition();
}

void InputManager::HandleOnDragEnd(const std::shared_ptr<InputReciever>& target) {
    if (target) _isDragging = false;
}

void InputManager::TrackGenericDrag() {
    // The primary button also reflects the first touch.
    Input& input = Input::Instance();
    bool mouseLeft = input.GetMouseButton(0) || input.TouchCount() > 0;
    if (_isDragging) {
        Vec2 last = PointerEventSystem::Instance().LastEventPosition();
        // Any change of the button state ends the drag. The flag is cleared before the dispatch,
        // so listeners already see it as finished.
        if (mouseLeft != _prevMouseLeft) {
            _isDragging = false;
            _dispatcher->GenericOnDragEnd().Dispatch();
        } else if (glm::dot(last - _prevTouchPosition, last - _prevTouchPosition) >= 1e-10f) {
            // Sends the movement since the last report, not since the start: going from (10, 10)
            // to (13, 14) sends (3, 4).
            _dispatcher->GenericOnDrag().Dispatch(last - _prevTouchPosition);
            // Moved only after a report, so movements below the threshold accumulate instead of
            // being lost.
            _prevTouchPosition = last;
        }
    }
    // Recorded even without a drag, so that a new drag is compared with the latest button state
    // and not an old one.
    _prevMouseLeft = mouseLeft;
}

}  // namespace cv
