/*
 * Turns the height of the parent panel into a scale for this object, at start and again on every
 * resize of the screen. UpdateScale stores the height, scale and density before it calls the
 * listeners, so they can read the new values through the getters.
 */
#include "ui/framework/UIResolutionAdapter.h"

#include "base/Log.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"

namespace cv {
namespace {
// A clipping panel's view is its clip region; any other panel sees its whole root.
float ViewHeight(const ClipPanel& panel) {
    if (panel.Clipping()) return panel.ClipRegion().w;
    auto* object = panel.GetGameObject();
    auto root = object ? object->GetComponentInParent<OverlayRoot>(true) : nullptr;
    return root ? root->Height() : static_cast<float>(Screen::Height());
}
}  // namespace

void UIResolutionAdapter::Start() {
    _resized = OverlayRoot::ScreenResized().AddListener([this] { UpdateScale(); });
    UpdateScale();
}

// The listener holds a bare this, so it has to be gone before the object is.
void UIResolutionAdapter::OnDestroy() { OverlayRoot::ScreenResized().RemoveListener(_resized); }

void UIResolutionAdapter::UpdateScale() {
    auto panel = ParentPanel.lock();
    // Without a panel the previous scale and stored values stay, and the listeners are not called.
    if (!panel) {
        Log::Error("Parent panel not set for {0}", GetGameObject() ? GetGameObject()->Name() : std::string());
        return;
    }
    float height = ViewHeight(*panel);
    _panelHeight = height;
    float scale = 1;
    // The table is searched in its own order, so ascending keys are needed to find the nearest
    // one. With 720 -> 1 and 1080 -> 1.25, a height of 720 gives 1, 900 gives 1.25, and 1200 falls
    // through to 1.
    for (const auto& entry : ScaleTable)
        if (height <= static_cast<float>(entry.Key)) {
            scale = entry.Value;
            break;
        }
    _panelScale = scale;
    _dpi = Screen::Dpi();
    GetTransform().SetLocalScale(Vec3(scale));
    // Iterates over a copy, so a callback may add or remove listeners without breaking the loop.
    auto callbacks = OnResolutionChanged;
    for (const auto& callback : callbacks)
        if (callback) callback();
}

}  // namespace cv
