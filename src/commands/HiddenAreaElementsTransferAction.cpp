/*
 * Keeps the model and the elements to transfer for a hidden area; the model must not be null, the
 * list may be empty. Execute writes a debug line.
 */
#include "commands/HiddenAreaElementsTransferAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

HiddenAreaElementsTransferAction::HiddenAreaElementsTransferAction(Model* model,
                                                                   std::vector<std::shared_ptr<Element>> elementsToTransfer)
    : _model(model), _elementsToTransfer(std::move(elementsToTransfer)) {
    if (!_model) throw ArgumentNullException("model");
}

void HiddenAreaElementsTransferAction::Execute() { Log::Debug("Execute HiddenAreaElementsTransferAction"); }

}  // namespace cv
