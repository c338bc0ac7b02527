#pragma once
// The screen service: the current and default resolution, the full-screen switch, and the
// process-wide signal that the resolution changed, dispatched whenever the screen takes
// another size (the window applied a request, or the user resized it) once the overlay has
// noticed, in the frame.
#include <memory>

#include "engine/scene/EngineMath.h"
#include "platform/compose/Signal.h"

namespace cv {

class ILocalCursor;

// The new width and height.
class ScreenResolutionChangedSignal : public Signal<Vec2> {};

class ScreenManager {
public:
    explicit ScreenManager(std::shared_ptr<ScreenResolutionChangedSignal> resolutionChanged,
                           std::shared_ptr<ILocalCursor> localCursor = nullptr)
        : _resolutionChanged(std::move(resolutionChanged)), _localCursor(std::move(localCursor)) {}
    ~ScreenManager();
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    // Once, right after injection: the screen size of that moment is the default, and from
    // then on each change of the screen's size is dispatched.
    void Initialize();
    bool IsFullScreen() const;
    Vec2 CurrentResolution() const;
    const Vec2& DefaultResolution() const { return _defaultResolution; }
    const std::shared_ptr<ILocalCursor>& LocalCursor() const { return _localCursor; }
    void SetLocalCursor(std::shared_ptr<ILocalCursor> cursor) { _localCursor = std::move(cursor); }
    ScreenResolutionChangedSignal& ResolutionChanged() { return *_resolutionChanged; }

    // Dispatches the current width and height.
    void UpdateResolution();
    // On: the largest offered resolution (the current size when none is offered); off: the
    // default resolution. Then refreshes the local cursor.
    void SetFullscreen(bool isOn);

private:
    std::shared_ptr<ScreenResolutionChangedSignal> _resolutionChanged;
    std::shared_ptr<ILocalCursor> _localCursor;
    Vec2 _defaultResolution{0, 0};
    ListenerId _resized = 0;
};

}  // namespace cv
