/*
 * Anchors the object's widget to the root chosen by RootRenderMode: any mode but PixelPerfect
 * means the relative root. Without widget or root, nothing happens.
 */
#include "ui/framework/AnchorRoot.h"

#include "engine/overlay/OverlayRoot.h"
#include "engine/scene/GameObject.h"
#include "ui/framework/OverlayUiHelper.h"

namespace cv {

void AnchorRoot::Start() {
    auto widget = GetGameObject()->GetComponent<Widget>();
    auto* root = RootRenderMode == RenderCamera::PixelPerfect ? OverlayUiHelper::PerfectRoot() : OverlayUiHelper::RelativeRoot();
    if (widget && root) widget->SetAnchor(root);
}

}  // namespace cv
