#include "ui/framework/BasePanelView.h"

#include "base/Log.h"

namespace cv {

void BasePanelView::SetVisible(bool isVisible) {
    _isVisible = isVisible;
    for (const auto& entry : AppearTween) {
        auto tween = entry.lock();
        if (!tween) {
            Log::Error("Appear tween is empty");
            continue;
        }
        if (isVisible)
            tween->PlayForward();
        else
            tween->PlayReverse();
    }
}

void BasePanelView::OnDestroy() {
    ViewBehaviour::OnDestroy();
    ShowHelpSignal.RemoveAllListeners();
    CloseHelpSignal.RemoveAllListeners();
}

}  // namespace cv
