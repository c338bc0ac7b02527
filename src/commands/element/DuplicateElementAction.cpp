/*
 * Hands an element to its own model for duplication, provided that the element has a model,
 * interaction is allowed and the mode is Setup; otherwise nothing happens beyond the log line.
 */
#include "commands/element/DuplicateElementAction.h"

#include "model/elements/Element.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"

namespace cv {

DuplicateElementAction::DuplicateElementAction(std::shared_ptr<Element> element)
    : _element(std::move(element)) {
    if (!_element) throw ArgumentNullException("element");
}

void DuplicateElementAction::Execute() {
    Log::Debug("Execute DuplicateElementAction");
    Model* model = _element->Model();
    if (!model || !ModelExtensions::AbleInteract(model) || model->Mode() != ModelMode::Setup) return;
    model->DuplicateElementInternal(_element);
}

}  // namespace cv
