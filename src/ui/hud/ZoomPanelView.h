#pragma once
// The zoom panel of the phone HUD: zoom-in and zoom-out buttons; it shows the camera's zoom as
// the camera reports it.
#include <memory>

#include "engine/overlay/Button.h"
#include "engine/overlay/Label.h"
#include "engine/runtime/ViewBehaviour.h"
#include "platform/compose/Signal.h"

namespace cv {

class ZoomPanelView final : public ViewBehaviour {
public:
    // Set in the template.
    std::weak_ptr<Button> ZoomIn, ZoomOut;
    // -1 to come closer, +1 to go away.
    Signal<int32_t> StepSignal;

    void ShowZoom(float zoom) { _zoom = zoom; }
    float ShownZoom() const { return _zoom; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float _zoom = 0;
    ListenerId _in = 0, _out = 0;
};

}  // namespace cv
