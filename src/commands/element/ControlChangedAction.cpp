/*
 * Sets or clears the controller of a group of elements and passes the result to
 * ControlChangedNotification. Execute checks the right to act and drops elements that cannot be
 * controlled, then leaves the change to Apply. Apply does no such checks, so whoever calls it
 * directly must choose the elements.
 */
#include "commands/element/ControlChangedAction.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "commands/element/ControlChangedNotification.h"
#include "model/elements/Element.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"

namespace cv {

ControlChangedAction::ControlChangedAction(Model* model, std::optional<int32_t> controllerId, std::vector<std::shared_ptr<Element>> elements)
    : _model(model), _controllerId(controllerId), _elements(std::move(elements)) {
    if (!_model) throw ArgumentNullException("model");
}

void ControlChangedAction::Execute() {
    Log::Debug("Execute ControlChangedAction");
    Model& model = Model::Instance();
    // A release goes on whatever the player may do; only taking control needs the right to act.
    if (_controllerId && !ModelExtensions::AbleInteract(&model)) return;
    if (_elements.empty()) return;
    std::vector<std::shared_ptr<Element>> kept;
    for (const auto& element : _elements)
        if (element && element->AbleForControl()) kept.push_back(element);
    // If no element was kept, Apply still logs a total of 0, and the notification returns without
    // sending.
    Apply(_controllerId, kept);
}

void ControlChangedAction::Apply(std::optional<int32_t> controllerId, const std::vector<std::shared_ptr<Element>>& elements) {
    for (const auto& element : elements)
        if (element) element->SetControlledBy(controllerId);
    Log::Debug("<color=green>Execute ControlChangedAction. Total: '{0}', controllerId '{1}'.</color>", elements.size(),
               controllerId);
    // Comes after the loop so that the events raised there find the new controller on the
    // elements.
    ControlChangedNotification::Instance()->Notify(elements, controllerId);
}

}  // namespace cv
