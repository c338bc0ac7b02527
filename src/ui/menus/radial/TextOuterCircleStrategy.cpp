/*
 * Makes one outer piece per text and redraws the ring only when the base's processing leaves a
 * different active element.
 */
#include "ui/menus/radial/TextOuterCircleStrategy.h"

namespace cv {

void TextOuterCircleStrategy::Build() {
    BuildElements(static_cast<int32_t>(Subitems.size()), static_cast<float>(DefaultIndex));
}

void TextOuterCircleStrategy::InitializeElement(OuterCircleElement& element, int32_t index, int32_t) {
    const auto i = static_cast<size_t>(index);
    element.SetText(Subitems[i], 20);
    if (Hints && i < Hints->size()) element.Hint = (*Hints)[i];
}

void TextOuterCircleStrategy::Process(float angle) {
    OuterCircleStrategyBase::Process(angle);
    // The remembered pointer starts as null, so the first active element counts as a change.
    if (ActiveElement != _previousActive) {
        RedrawElements();
        _previousActive = ActiveElement;
    }
}

}  // namespace cv
