/*
 * Switches physics on or off for a list of elements, tells the other clients, and on a start also
 * saves the elements' poses as party state. The flag is set on the stored states first, then the
 * notification goes out, and the save comes last.
 */
#include "commands/element/SimulateElementsAction.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "commands/element/DropElementAction.h"
#include "commands/frame/PartyStateSave.h"
#include "commands/element/SimulateElementsNotification.h"
#include "model/elements/Element.h"
#include "model/states/ElementStateInfo.h"
#include "model/Model.h"

namespace cv {

SimulateElementsAction::SimulateElementsAction(Model* model, bool doSimulation, bool reliable, std::vector<std::shared_ptr<Element>> elements)
    : _model(model), _doSimulation(doSimulation), _reliable(reliable), _elements(std::move(elements)) {
    // The model is needed later for the save decision, so a null one is refused at construction.
    if (!_model) throw ArgumentNullException("model");
}

void SimulateElementsAction::Execute() {
    Log::Debug("Execute SimulateElementsAction");
    if (_elements.empty()) return;
    for (const auto& element : _elements)
        if (element && element->State()) element->State()->SetSimulatePhysics(_doSimulation);
    SimulateElementsNotification::Instance()->Notify(_elements, _doSimulation, _reliable);
    // Where a released element comes to rest is saved when it is handed to physics; a stop
    // saves nothing.
    if (!_doSimulation || !PartyStateSave::SavesPartyState(_model)) return;
    PartyStateSave save(_model, "SimulateElementsAction");
    // A save can still be disabled after SavesPartyState agreed; no poses are collected then.
    if (!save.Enabled()) return;
    for (const auto& element : _elements)
        if (element && element->State()) DropElementAction::AddPoseStates(save, *element);
    save.Send();
}

}  // namespace cv
