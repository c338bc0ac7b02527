/*
 * Keeps the list of enabled panels and changes depths in bulk, either by shifting everything under
 * an object or by renumbering the enabled panels without gaps.
 */
#include "engine/overlay/ClipPanel.h"

#include <algorithm>

#include "engine/overlay/Widget.h"
#include "engine/scene/GameObject.h"

namespace cv {
namespace {
std::vector<ClipPanel*>& Registry() {
    static std::vector<ClipPanel*> panels;
    return panels;
}
void Forget(ClipPanel* panel) {
    auto& panels = Registry();
    panels.erase(std::remove(panels.begin(), panels.end(), panel), panels.end());
}
}  // namespace

// Returns a copy, so a caller can enable or disable panels while it walks the result.
std::vector<ClipPanel*> ClipPanel::Active() { return Registry(); }

void ClipPanel::OnEnable() {
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void ClipPanel::OnDisable() { Forget(this); }

void ClipPanel::OnDestroy() { Forget(this); }

// An object with a panel moves as a whole by its panels' depths. Without one, only the widgets
// drawn by the enclosing panel move; those of nested panels keep theirs.
void ClipPanel::RaiseDepth(GameObject& object, int32_t by) {
    if (object.GetComponent<ClipPanel>()) {
        for (const auto& panel : object.GetComponentsInChildren<ClipPanel>(true)) panel->_depth += by;
        return;
    }
    auto enclosing = object.GetComponentInParent<ClipPanel>(true);
    for (const auto& widget : object.GetComponentsInChildren<Widget>(true))
        if (widget->Panel() == enclosing.get()) widget->SetDepth(widget->Depth() + by);
}

// Panels of equal depth stay equal: 5, 5 and 9 become 0, 0 and 1.
void ClipPanel::CompactDepths() {
    auto panels = Registry();
    std::stable_sort(panels.begin(), panels.end(), [](ClipPanel* a, ClipPanel* b) { return a->_depth < b->_depth; });
    int32_t next = -1;
    int32_t previous = 0;
    for (size_t i = 0; i < panels.size(); ++i) {
        if (i == 0 || panels[i]->_depth != previous) ++next;
        // The old depth is saved before it is overwritten, as the next panel compares against it.
        previous = panels[i]->_depth;
        panels[i]->_depth = next;
    }
}

}  // namespace cv
