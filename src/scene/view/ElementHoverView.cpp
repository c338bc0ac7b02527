/*
 * Gates a hover request by the element's selectability and lock, then recolours through the
 * element's view or resets the colour; a request stopped at a gate changes neither the look nor
 * the flag.
 */
#include "scene/view/ElementHoverView.h"

#include <memory>

#include "model/containers/IContainer.h"
#include "model/elements/Element.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"

namespace cv {

ElementHoverView* ElementHoverView::Init(SceneElement& element) {
    _element = Handle<SceneElement>(element);
    _isHovered = false;
    return this;
}

Vec4 ElementHoverView::HoverColor(const Vec4& color) {
    // The comparison covers alpha too, so half-transparent white counts as not white. Opaque white
    // drops to 0.65 a channel; a 0.5 grey rises to 0.85.
    const float shift = color == Vec4(1) ? -HoverShift : HoverShift;
    return Vec4(color.r + shift, color.g + shift, color.b + shift, color.a);
}

void ElementHoverView::SetHover(bool isOver, bool forced) {
    auto* element = Element();
    auto domain = element ? element->DomainElement() : nullptr;
    if (!domain || !domain->AllowSelect()) return;
    const auto* container = dynamic_cast<const IContainer*>(domain.get());
    const bool holdsSomething = container && container->Count() > 0;
    if (domain->IsLocked() && !forced && !holdsSomething) return;
    _isHovered = isOver;
    if (!isOver) {
        element->ResetColor();
        return;
    }
    if (auto* view = element->View()) view->ShiftColor(&ElementHoverView::HoverColor);
}

}  // namespace cv
