/*
 * Refreshes overlay widgets on demand by calling the toolkit directly.
 */
#include "core/OverlayUiExtensions.h"

#include "engine/overlay/Label.h"
#include "engine/overlay/Widget.h"

namespace cv {

void OverlayUiExtensions::ImmidiateUpdate(Widget& widget) { widget.UpdateAnchors(); }

void OverlayUiExtensions::ImmidiateUpdate(Label& label) {
    label.ProcessText();
    // Without the cast this overload would call itself endlessly.
    ImmidiateUpdate(static_cast<Widget&>(label));
}

}  // namespace cv
