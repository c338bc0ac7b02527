#pragma once
// The local player's own pointer on the table, in the seat colour: its state, its icon, its
// count and info texts, and its lock animations. On this client no pointer picture is drawn:
// the cursor is a state that other parts drive and read, and its pointer image gives the
// height other players' cursors are scaled against. Every operation that changes the cursor
// does nothing while no cursor object exists (before the first custom show).
#include <cstdint>
#include <string>

#include "base/EnumNames.h"
#include "core/color/Color.h"

namespace cv {

enum class LocalCursorState : int32_t { Pointer = 0, Click = 1, Drag = 2, CanDrag = 3, Camera = 4, Hand = 5, MoveFromHand = 6 };
enum class LocalCursorIcon : int32_t { None = 0, Lock = 1, Unlock = 2, Counter = 3, Cards = 4, ToBottom = 5, FromBottom = 6 };

class ILocalCursor {
public:
    virtual ~ILocalCursor() = default;
    // When the custom cursor is shown: clears its two info texts and rebuilds it.
    virtual void Refresh() = 0;
    // Shows the cursor in the colour; nothing when that colour is already shown.
    virtual void ShowCustomLocalCursor(const Color& color) = 0;
    virtual void ShowSystemLocalCursor() = 0;
    virtual void ShowCount(const std::string& text) = 0;
    virtual void HideCount() = 0;
    virtual void ShowInfo(const std::string& text) = 0;
    virtual void ShowInfo2(const std::string& text) = 0;
    virtual void HideInfo() = 0;
    virtual void HideInfo2() = 0;
    virtual void SetIcon(LocalCursorIcon icon) = 0;
    virtual void SetLocked() = 0;
    virtual void SetUnlocked() = 0;
    virtual void AnimateShowLock() = 0;
    virtual void AnimateHideLock() = 0;
    virtual void AnimateLocked() = 0;
    // Hand is ignored.
    virtual void SetCursorState(LocalCursorState state) = 0;
    virtual void DestroyLocalCursor() = 0;
    // As ShowCustomLocalCursor, but rebuilds for the same colour too.
    virtual void ShowCustomLocalCursorForce(const Color& color) = 0;
    // Pointer and None while no cursor object exists.
    virtual LocalCursorState GetCursorState() const = 0;
    virtual LocalCursorIcon GetCursorIcon() const = 0;
    virtual void ShowCounterIcon(bool visible) = 0;
    // The pointer image's height over 1.5; 0 before the first build.
    virtual float CursorHeight() const = 0;
    // Icon None; forgets a running lock animation and the counter icon.
    virtual void HideAll() = 0;
};

}  // namespace cv

CV_ENUM_NAMES(cv::LocalCursorState, Pointer, Click, Drag, CanDrag, Camera, Hand, MoveFromHand);
CV_ENUM_NAMES(cv::LocalCursorIcon, None, Lock, Unlock, Counter, Cards, ToBottom, FromBottom);
