/*
 * Compares the last pointer position with the background's rectangle, both in the relative root's
 * virtual pixels, and signals a close when it lies outside. Without a background TryClose does
 * nothing.
 */
#include "ui/framework/SimpleDialogView.h"

#include "engine/overlay/UICamera.h"
#include "ui/framework/OverlayUiHelper.h"

namespace cv {

void SimpleDialogView::TryClose() {
    auto background = Background.lock();
    if (!background) return;
    OverlayRect rect = OverlayUiHelper::GetUIRootRect(*background, RenderCamera::Relative);
    Vec2 point = OverlayUiHelper::ToRootSpace(UICamera::LastEventPosition(), RenderCamera::Relative);
    if (!rect.Contains(point)) CloseSignal.Dispatch();
}

void SimpleDialogView::OnDestroy() {
    ViewBehaviour::OnDestroy();
    CloseSignal.RemoveAllListeners();
}

}  // namespace cv
