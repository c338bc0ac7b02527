/*
 * Keeps a batch of elements with a target position and rotation for each; Execute writes a debug
 * line.
 */
#include "commands/DropElementsAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

DropElementsAction::DropElementsAction(Model* model, std::vector<std::shared_ptr<Element>> elements,
                                       std::vector<Vector3> newPosition, std::vector<Vector3> newRotation)
    : _model(model), _elements(std::move(elements)), _newPosition(std::move(newPosition)),
      _newRotation(std::move(newRotation)) {
    if (!_model) throw ArgumentNullException("model");
    // Index i must mean the same element in all three lists: 3 elements with 2 positions throw,
    // three empty lists pass.
    if (_elements.size() != _newPosition.size() || _elements.size() != _newRotation.size())
        throw ArgumentException("Invalid array size");
}

void DropElementsAction::Execute() { Log::Debug("Execute DropElementsAction"); }

}  // namespace cv
