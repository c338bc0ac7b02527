/*
 * Finds two overlay roots when its object wakes, its own and the first other one under the same
 * parent, and gives both the same height limits. The limits come from the screen's density and the
 * own root's current minimum. Without the own root nothing is set; without the other, only the own
 * root changes.
 */
#include "ui/framework/UIController.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/overlay/OverlayRoot.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"

namespace cv {
namespace {
// To the nearest integer, halves to the even neighbour.
int32_t RoundEven(double value) { return static_cast<int32_t>(std::nearbyint(value)); }
}  // namespace

void UIController::Awake() {
    auto* object = GetGameObject();
    _root = object->GetComponent<OverlayRoot>();
    if (_root.expired()) Log::Error("Can't find UI root for UIController");
    if (auto* parent = object->Parent()) {
        for (const auto& root : parent->GetComponentsInChildren<OverlayRoot>(true))
            if (root->GetGameObject() != object) {
                _ppRoot = root;
                break;
            }
    }
    if (_ppRoot.expired()) Log::Error("Can't find pixel perfect UI root for UIController");
    UpdateResolution();
}

void UIController::UpdateResolution(const std::string&) {
    auto root = _root.lock();
    if (!root) return;
    // A density below 96, even 0, counts as 96, so the division is defined and the minimum is not
    // raised.
    double dpi = std::clamp(static_cast<double>(Screen::Dpi()), 96.0, 10000.0);
    double minimum = root->MinimumHeight();
    // A minimum of 800 at 192 dpi gives 400 here and 800 - 400 * 0.55 = 580 below.
    double atDpi = RoundEven(96.0 / dpi * minimum);
    int32_t adapted = RoundEven(minimum + (atDpi - minimum) * 0.55);
    for (const auto& target : {root, _ppRoot.lock()}) {
        if (!target) continue;
        target->SetMinimumHeight(adapted);
        target->SetMaximumHeight(1400);
    }
}

}  // namespace cv
