/*
 * Puts up the help picture and turns the first click on its trigger into a single CloseSignal for
 * the mediator.
 */
#include "ui/dialogs/HelpDialogView.h"

#include "base/Log.h"

namespace cv {

void HelpDialogView::Initialize(HelpMode helpType) {
    if (helpType == HelpMode::Defualt) {
        if (auto widget = TextureWidget.lock()) widget->SetMainTexture(DefaultHelpTexture);
    } else {
        Log::Error("Help texture not found for mode {0}", helpType);
    }
    // Wired even for an unknown mode, so the window can still be closed.
    WireClick();
}

void HelpDialogView::WireClick() {
    auto trigger = UITrigger.lock();
    // A non-zero _click means the listener is in place, so a repeated Initialize adds no second
    // one.
    if (!trigger || _click) return;
    _click = trigger->OnClickSignal.AddListener([this] { Close(); });
}

void HelpDialogView::Close() {
    if (auto trigger = UITrigger.lock()) trigger->OnClickSignal.RemoveListener(_click);
    _click = 0;
    CloseSignal.Dispatch();
}

void HelpDialogView::OnDestroy() {
    // The mediator goes first, while the view's signal still exists.
    ViewBehaviour::OnDestroy();
    if (auto trigger = UITrigger.lock()) trigger->OnClickSignal.RemoveListener(_click);
    CloseSignal.RemoveAllListeners();
}

}  // namespace cv
