#pragma once
// An overlay root: the frame of the widgets below it, in virtual pixels with the origin at
// the screen centre and y upwards, seen by its UI camera.
//
// The scaling rule, decided once here: the root's active height is the number of virtual
// pixels the screen height spans.
//   - Relative (content scales with the screen): the active height is the root's manual
//     height, kept within the minimum and maximum heights.
//   - PixelPerfect (content keeps its pixel size within limits): the active height is the
//     screen height in pixels, kept within the minimum and maximum heights.
// The root's local scale is screen height / active height, so a virtual pixel covers that
// many screen pixels; a screen without a height (headless, minimised) gives the scale 1.
// The root's own widget size is the screen in virtual pixels. Refreshed every frame and by
// Refresh. Main thread only.
#include <cstdint>

#include "engine/overlay/Widget.h"
#include "platform/compose/Signal.h"

namespace cv {

class OverlayRoot final : public Widget {
public:
    enum class Scaling : int32_t { Relative = 0, PixelPerfect = 1 };

    OverlayRoot() = default;

    Scaling Style() const { return _style; }
    void SetStyle(Scaling style) { _style = style; }
    int32_t ManualHeight() const { return _manualHeight; }
    void SetManualHeight(int32_t height) { _manualHeight = height; }
    int32_t MinimumHeight() const { return _minimumHeight; }
    void SetMinimumHeight(int32_t height) { _minimumHeight = height; }
    int32_t MaximumHeight() const { return _maximumHeight; }
    void SetMaximumHeight(int32_t height) { _maximumHeight = height; }

    int32_t ActiveHeight() const;
    // Screen pixels per virtual pixel (1 without a screen height).
    float PixelScale() const;

    UICamera* Camera() const { return _camera.lock().get(); }
    void SetCamera(const std::shared_ptr<UICamera>& camera) { _camera = camera; }

    // Applies the scale and size of the current screen now.
    void Refresh();

    // The screen changed its size; dispatched by the first root that notices.
    static Signal<>& ScreenResized();

protected:
    void Awake() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    Scaling _style = Scaling::Relative;
    int32_t _manualHeight = 720;
    int32_t _minimumHeight = 320;
    int32_t _maximumHeight = 1536;
    std::weak_ptr<UICamera> _camera;
};

}  // namespace cv
