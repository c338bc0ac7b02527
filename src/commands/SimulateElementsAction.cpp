/*
 * Refuses a null model and keeps the simulation flag, the reliable flag and the elements; Execute
 * writes a debug line and leaves the elements unchanged.
 */
#include "commands/SimulateElementsAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

SimulateElementsAction::SimulateElementsAction(Model* model, bool doSimulation, bool reliable, std::vector<std::shared_ptr<Element>> elements)
    : _model(model), _doSimulation(doSimulation), _reliable(reliable), _elements(std::move(elements)) {
    if (!_model) throw ArgumentNullException("model");
}

void SimulateElementsAction::Execute() { Log::Debug("Execute SimulateElementsAction"); }

}  // namespace cv
