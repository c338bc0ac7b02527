#include "ui/framework/PanelToWidgetAdapter.h"

#include "base/Log.h"
#include "engine/overlay/ClipPanel.h"
#include "engine/overlay/Widget.h"

namespace cv {
namespace {
bool Follow(float& stored, float target) {
    if (Approximately(stored, target)) return false;
    stored = target;
    return true;
}
}  // namespace

void PanelToWidgetAdapter::Update() {
    _changed = false;
    auto panel = TargetPanel.lock();
    auto widget = TargetWidget.lock();
    if (!panel || !widget) return;
    // Each value is compared on its own: every one that moved is taken.
    _changed |= Follow(_region.z, widget->Width());
    _changed |= Follow(_region.w, widget->Height());
    _changed |= Follow(_region.x, 0);
    _changed |= Follow(_region.y, _region.w * 0.5f);
    if (!_changed) return;
    Log::Debug("Panel transform changed");
    panel->SetClipRegion(_region);
}

}  // namespace cv
