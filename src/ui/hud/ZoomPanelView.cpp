/*
 * Turns clicks on the two buttons into signed steps on one signal, and on destruction takes its
 * listeners off the buttons, held only weakly, before dropping its own subscribers.
 */
#include "ui/hud/ZoomPanelView.h"

namespace cv {

void ZoomPanelView::Awake() {
    if (auto in = ZoomIn.lock()) _in = in->OnClickSignal.AddListener([this] { StepSignal.Dispatch(-1); });
    if (auto out = ZoomOut.lock()) _out = out->OnClickSignal.AddListener([this] { StepSignal.Dispatch(1); });
    ViewBehaviour::Awake();
}

void ZoomPanelView::OnDestroy() {
    if (auto in = ZoomIn.lock()) in->OnClickSignal.RemoveListener(_in);
    if (auto out = ZoomOut.lock()) out->OnClickSignal.RemoveListener(_out);
    StepSignal.RemoveAllListeners();
    ViewBehaviour::OnDestroy();
}

}  // namespace cv
