#pragma once
// The local player's cursor: a state holder in the seat colour that other parts drive and
// read (the deck handling reads its icon, other players' cursors scale by its height). Its
// object comes from the template "scene/cursor/LocalCursor" and is made again for every
// custom show of a new colour; the lock animations run as routines of the routine runner,
// so a rebuild does not stop them. Main thread only.
#include <memory>
#include <optional>

#include "core/color/Color.h"
#include "core/input/ILocalCursor.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Handle.h"
#include "platform/compose/Signal.h"

namespace cv {

class GameObject;
class IGameScene;
class IRoutineRunner;
class LocalCursorScript;
class ScreenResolutionChangedSignal;

class LocalCursor final : public ILocalCursor, public std::enable_shared_from_this<LocalCursor> {
public:
    static constexpr const char* TemplatePath = "scene/cursor/LocalCursor";

    // The resolution signal may be none (no screen service).
    LocalCursor(std::shared_ptr<IRoutineRunner> routines, std::shared_ptr<ScreenResolutionChangedSignal> resolutionChanged);
    ~LocalCursor() override;
    LocalCursor(const LocalCursor&) = delete;
    LocalCursor& operator=(const LocalCursor&) = delete;

    // The scene whose hovered element's lock look is refreshed after an animation.
    void SetGameScene(IGameScene* scene) { _gameScene = scene; }

    void Refresh() override;
    void ShowCustomLocalCursor(const Color& color) override;
    void ShowSystemLocalCursor() override;
    void ShowCount(const std::string& text) override;
    void HideCount() override;
    void ShowInfo(const std::string& text) override;
    void ShowInfo2(const std::string& text) override;
    void HideInfo() override;
    void HideInfo2() override;
    void SetIcon(LocalCursorIcon icon) override;
    void SetLocked() override;
    void SetUnlocked() override;
    void AnimateShowLock() override;
    void AnimateHideLock() override;
    void AnimateLocked() override;
    void SetCursorState(LocalCursorState state) override;
    void DestroyLocalCursor() override;
    void ShowCustomLocalCursorForce(const Color& color) override;
    LocalCursorState GetCursorState() const override;
    LocalCursorIcon GetCursorIcon() const override;
    void ShowCounterIcon(bool visible) override;
    float CursorHeight() const override { return _cursorHeight; }
    void HideAll() override;

    // Null until the first build, and after DestroyLocalCursor.
    LocalCursorScript* Script() const { return _script.Get(); }
    bool IsCustom() const { return _custom; }
    // Whether the system pointer is hidden behind the custom cursor.
    bool SystemPointerHidden() const { return _systemPointerHidden; }
    bool IsLockAnimating() const { return _lockAnimation; }

private:
    struct Step {
        LocalCursorIcon Icon;
        float Seconds;
    };
    static Routine Animate(std::weak_ptr<LocalCursor> self, Step first, std::optional<Step> second);
    void StartAnimation(Step first, std::optional<Step> second);
    void EndAnimation();
    void Rebuild();

    std::shared_ptr<IRoutineRunner> _routines;
    std::shared_ptr<ScreenResolutionChangedSignal> _resolutionChanged;
    ListenerId _resolutionListener = 0;
    IGameScene* _gameScene = nullptr;
    bool _custom = false;
    // None until the first custom show, so that any first colour builds.
    std::optional<Color> _lastColor;
    std::shared_ptr<GameObject> _object;
    Handle<LocalCursorScript> _script;
    bool _lockAnimation = false;
    float _cursorHeight = 0;
    bool _counterIcon = false;
    bool _systemPointerHidden = false;
};

}  // namespace cv
