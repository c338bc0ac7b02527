/*
 * Keeps the custom cursor's flags and last colour here, and its state, icon and texts in a script
 * on a template object. A custom show stores the colour and rebuilds the object. Setters then go
 * through the script and drop their value when there is none, while the state and icon getters
 * fall back to defaults. A lock animation holds a flag that blocks SetLocked and SetUnlocked until
 * its routine ends and asks the scene to refresh the lock look.
 */
#include "scene/view/LocalCursor.h"

#include "core/IRoutineRunner.h"
#include "core/screen/ScreenManager.h"
#include "engine/content/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "scene/IGameScene.h"
#include "scene/view/LocalCursorScript.h"

namespace cv {

LocalCursor::LocalCursor(std::shared_ptr<IRoutineRunner> routines,
                         std::shared_ptr<ScreenResolutionChangedSignal> resolutionChanged)
    : _routines(std::move(routines)), _resolutionChanged(std::move(resolutionChanged)) {
    if (_resolutionChanged)
        _resolutionListener = _resolutionChanged->AddListener([this](const Vec2&) {
            if (_custom && Script()) _systemPointerHidden = true;
        });
}

LocalCursor::~LocalCursor() {
    // The listener captures a raw this, so it must be removed before the members it reads are
    // gone.
    if (_resolutionChanged) _resolutionChanged->RemoveListener(_resolutionListener);
}

void LocalCursor::Refresh() {
    if (!_custom) return;
    HideInfo();
    HideInfo2();
    Rebuild();
}

void LocalCursor::ShowCustomLocalCursor(const Color& color) {
    if (_lastColor && *_lastColor == color) return;
    ShowCustomLocalCursorForce(color);
}

void LocalCursor::ShowCustomLocalCursorForce(const Color& color) {
    _custom = true;
    _lastColor = color;
    _systemPointerHidden = true;
    Rebuild();
}

void LocalCursor::ShowSystemLocalCursor() {
    _systemPointerHidden = false;
    _custom = false;
}

void LocalCursor::Rebuild() {
    // The old object goes first, so a missing template or component leaves no script at all, and
    // later calls do nothing until a rebuild succeeds. Texts and icon start afresh with the new
    // script.
    DestroyLocalCursor();
    _object = Templates::Instantiate(TemplatePath);
    auto script = _object ? _object->GetComponent<LocalCursorScript>() : nullptr;
    if (!script) return;
    // The cursor belongs to the application, not to one table.
    _object->SetSurvivesSceneLoad(true);
    _script = script;
    script->Init(_lastColor.value_or(Color{}));
    script->SetState(LocalCursorState::Pointer);
    const auto& pointer = script->PointerImage();
    // A pointer image 48 pixels high gives a height of 32; without an image the height is 0.
    _cursorHeight = pointer ? static_cast<float>(pointer->Height()) / 1.5f : 0.0f;
}

void LocalCursor::DestroyLocalCursor() {
    if (_object && !_object->IsDestroyed()) Scene::Current().Destroy(_object.get());
    _object.reset();
    _script = nullptr;
}

void LocalCursor::ShowCount(const std::string& text) {
    if (auto* script = Script()) script->Count = text;
}
void LocalCursor::HideCount() { ShowCount(""); }
void LocalCursor::ShowInfo(const std::string& text) {
    if (auto* script = Script()) script->Info = text;
}
void LocalCursor::ShowInfo2(const std::string& text) {
    if (auto* script = Script()) script->Info2 = text;
}
void LocalCursor::HideInfo() { ShowInfo(""); }
void LocalCursor::HideInfo2() { ShowInfo2(""); }

void LocalCursor::SetIcon(LocalCursorIcon icon) {
    auto value = static_cast<int32_t>(icon);
    if (value < 0 || value > static_cast<int32_t>(LocalCursorIcon::FromBottom)) return;
    if (auto* script = Script()) script->SetIcon(icon);
}

void LocalCursor::SetLocked() {
    // Ignored during an animation so that its steps are not overwritten; EndAnimation has the
    // scene refresh the look afterwards.
    if (!_lockAnimation) SetIcon(LocalCursorIcon::Lock);
}

void LocalCursor::SetUnlocked() {
    if (!_lockAnimation) SetIcon(_counterIcon ? LocalCursorIcon::Counter : LocalCursorIcon::None);
}

void LocalCursor::AnimateShowLock() {
    StartAnimation({LocalCursorIcon::Unlock, 0.25f}, Step{LocalCursorIcon::Lock, 0.5f});
}
void LocalCursor::AnimateHideLock() {
    StartAnimation({LocalCursorIcon::Lock, 0.25f}, Step{LocalCursorIcon::Unlock, 0.5f});
}
void LocalCursor::AnimateLocked() { StartAnimation({LocalCursorIcon::Lock, 0.5f}, std::nullopt); }

void LocalCursor::StartAnimation(Step first, std::optional<Step> second) {
    // A request made while an animation is playing is dropped, not queued. The cursor must be
    // owned by a shared_ptr: with an empty weak pointer no step could run and _lockAnimation would
    // stay set.
    if (_lockAnimation || !Script() || !_routines) return;
    _lockAnimation = true;
    _routines->StartCoroutine(Animate(weak_from_this(), first, second));
}

// Static, and locking the weak pointer anew for each step, so a waiting animation neither keeps
// the cursor alive nor touches it after its end. AnimateShowLock, for instance, shows Unlock for
// 0.25 s and Lock for 0.5 s, ending after 0.75 s.
Routine LocalCursor::Animate(std::weak_ptr<LocalCursor> self, Step first, std::optional<Step> second) {
    if (auto cursor = self.lock()) cursor->SetIcon(first.Icon);
    co_yield Wait::Seconds(first.Seconds);
    if (second) {
        if (auto cursor = self.lock()) cursor->SetIcon(second->Icon);
        co_yield Wait::Seconds(second->Seconds);
    }
    if (auto cursor = self.lock()) cursor->EndAnimation();
}

void LocalCursor::EndAnimation() {
    // Cleared before the call, because SetLocked and SetUnlocked are ignored while it is set.
    _lockAnimation = false;
    if (_gameScene) _gameScene->UpdateLockHovered();
}

void LocalCursor::SetCursorState(LocalCursorState state) {
    if (state == LocalCursorState::Hand) return;
    if (auto* script = Script()) script->SetState(state);
}

LocalCursorState LocalCursor::GetCursorState() const {
    auto* script = Script();
    return script ? script->State() : LocalCursorState::Pointer;
}

LocalCursorIcon LocalCursor::GetCursorIcon() const {
    auto* script = Script();
    return script ? script->Icon() : LocalCursorIcon::None;
}

void LocalCursor::ShowCounterIcon(bool visible) {
    if (!Script()) return;
    if (visible) {
        SetIcon(LocalCursorIcon::Counter);
        _counterIcon = true;
    } else if (_counterIcon) {
        // Reached just when the counter was shown before, so a second hide leaves an icon set
        // since, such as a lock, alone.
        SetIcon(LocalCursorIcon::None);
        _counterIcon = false;
    }
}

void LocalCursor::HideAll() {
    SetIcon(LocalCursorIcon::None);
    _lockAnimation = false;
    _counterIcon = false;
}

}  // namespace cv
