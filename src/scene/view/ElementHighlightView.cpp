/*
 * Runs the highlight as two kinds of routine, delayed sets and next-frame resets, each kept in its
 * own list. A request stops the pending routines of the opposite kind before it starts its own.
 * Both kinds end in InnerSetHighlight, which subclasses override to show something other than a
 * tint.
 */
#include "scene/view/ElementHighlightView.h"

#include <algorithm>

#include "model/elements/Element.h"
#include "scene/elements/ElementView.h"
#include "scene/elements/SceneElement.h"

namespace cv {

float ElementHighlightView::GetHighlightTime() const {
    auto* element = Element();
    auto domain = element ? element->DomainElement() : nullptr;
    return Element::GetElementType(domain) == GameElementType::Decks ? DeckHighlightTime : ElementHighlightTime;
}

ElementHighlightView* ElementHighlightView::Init(SceneElement& element) {
    _element = Handle<SceneElement>(element);
    _isHighlighted = false;
    return this;
}

void ElementHighlightView::StopAll(std::vector<RoutineHandle>& routines) {
    for (const auto& routine : routines) routine.Stop();
    routines.clear();
}

void ElementHighlightView::Track(std::vector<RoutineHandle>& routines, RoutineHandle routine) {
    // Drops finished routines on each addition, so repeated requests do not make the list grow
    // without end.
    std::erase_if(routines, [](const RoutineHandle& r) { return r.IsDone(); });
    if (!routine.IsDone()) routines.push_back(std::move(routine));
}

void ElementHighlightView::SetHighlight(bool on) {
    if (on) {
        StopAll(_resetRoutines);
        Track(_setRoutines, StartRoutine(SetAfterDelay()));
        return;
    }
    StopAll(_setRoutines);
    // A highlight still waiting for its delay was stopped above and never showed, so there is
    // nothing to reset.
    if (_isHighlighted) Track(_resetRoutines, StartRoutine(ResetNextFrame()));
}

void ElementHighlightView::SetHighlightImmediate() {
    InnerSetHighlight(true);
    Track(_resetRoutines, StartRoutine(ResetNextFrame()));
}

Routine ElementHighlightView::SetAfterDelay() {
    // The delay is read once, when the routine gets here; a later change of the element's type
    // does not alter it.
    co_yield Wait::Seconds(GetHighlightTime());
    InnerSetHighlight(true);
}

Routine ElementHighlightView::ResetNextFrame() {
    co_yield Wait::NextFrame();
    InnerSetHighlight(false);
}

void ElementHighlightView::InnerSetHighlight(bool on) {
    // Set before the element is looked up, so the flag follows the request even when the element
    // is gone.
    _isHighlighted = on;
    auto* element = Element();
    if (!element) return;
    if (!on) {
        element->ResetColor();
        return;
    }
    if (auto* view = element->View()) view->SetColor(HighlightColor);
}

}  // namespace cv
