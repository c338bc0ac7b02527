/*
 * Turns the screen's pixel size into a root's scale and widget size: ActiveHeight picks the
 * virtual height, PixelScale divides the screen height by it, and Refresh applies the result. The
 * screen size last seen is shared by the roots, so one change dispatches once however many of them
 * refresh, and the first size seen dispatches nothing.
 */
#include "engine/overlay/OverlayRoot.h"

#include <algorithm>

#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"

namespace cv {

int32_t OverlayRoot::ActiveHeight() const {
    int32_t wanted = _style == Scaling::PixelPerfect && Screen::Height() > 0 ? Screen::Height() : _manualHeight;
    // The floor of 1 keeps PixelScale's divisor above zero, and a minimum above the maximum wins,
    // because std::clamp needs its bounds in order.
    int32_t lo = std::max(1, _minimumHeight);
    return std::clamp(wanted, lo, std::max(lo, _maximumHeight));
}

float OverlayRoot::PixelScale() const {
    if (Screen::Height() <= 0) return 1;
    return static_cast<float>(Screen::Height()) / static_cast<float>(ActiveHeight());
}

Signal<>& OverlayRoot::ScreenResized() {
    static Signal<> resized;
    return resized;
}

void OverlayRoot::Refresh() {
    static int32_t seenWidth = -1, seenHeight = -1;
    if (seenWidth != Screen::Width() || seenHeight != Screen::Height()) {
        bool first = seenWidth < 0;
        // Stored before the dispatch, so a listener that refreshes a root does not set off a
        // second one.
        seenWidth = Screen::Width();
        seenHeight = Screen::Height();
        if (!first) ScreenResized().Dispatch();
    }
    if (!GetGameObject()) return;
    float scale = PixelScale();
    GetTransform().SetLocalScale(Vec3(scale));
    SetSize(Screen::Width() / scale, Screen::Height() / scale);
}

}  // namespace cv
