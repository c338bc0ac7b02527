/*
 * Passes the overlay's resize notice on as the resolution signal and switches full screen on and
 * off. Initialize records the size that leaving full screen returns to, so it must run before
 * SetFullscreen(false). SetFullscreen only requests a size; listeners hear of it through the
 * resize notice.
 */
#include "core/screen/ScreenManager.h"

#include <cmath>

#include "base/Format.h"
#include "base/Log.h"
#include "core/input/ILocalCursor.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/runtime/Screen.h"

namespace cv {

ScreenManager::~ScreenManager() {
    // The listener captures this, so it must be gone before the object is; 0 means none was added.
    if (_resized) OverlayRoot::ScreenResized().RemoveListener(_resized);
}

void ScreenManager::Initialize() {
    _defaultResolution = CurrentResolution();
    // A second call records a new default size but adds no second listener, so a resize is still
    // dispatched once.
    if (!_resized) _resized = OverlayRoot::ScreenResized().AddListener([this] { UpdateResolution(); });
}

bool ScreenManager::IsFullScreen() const { return Screen::FullScreen(); }

Vec2 ScreenManager::CurrentResolution() const {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void ScreenManager::UpdateResolution() { _resolutionChanged->Dispatch(CurrentResolution()); }

void ScreenManager::SetFullscreen(bool isOn) {
    Vec2 chosen = _defaultResolution;
    if (isOn) {
        Log::Warn("Available resolutions:");
        const auto& resolutions = Screen::Resolutions();
        for (const auto& r : resolutions) Log::Debug(Format("\t{0}, {1}", r.Width, r.Height));
        // Headless or an odd display may offer none: keep the size we have.
        chosen = resolutions.empty() ? CurrentResolution()
                                     : Vec2(static_cast<float>(resolutions.back().Width),
                                            static_cast<float>(resolutions.back().Height));
    }
    Log::Debug(Format("Fullscreen mode {0}, new resolution {1}", isOn, Format("({0}, {1})", chosen.x, chosen.y)));
    Screen::SetResolution(static_cast<int32_t>(chosen.x), static_cast<int32_t>(chosen.y), isOn);
    if (_localCursor) _localCursor->Refresh();
}

}  // namespace cv
