/*
 * Announces a finished move by reducing the held elements to their ids and passing these, with the
 * current player's id, to the notification.
 */
#include "commands/container/HiddenAreaElementsTransferAction.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "commands/container/HiddenAreaElementsTransferNotification.h"
#include "commands/frame/NotificationValues.h"

namespace cv {

HiddenAreaElementsTransferAction::HiddenAreaElementsTransferAction(Model* model,
                                                                   std::vector<std::shared_ptr<Element>> elementsToTransfer)
    : _model(model), _elementsToTransfer(std::move(elementsToTransfer)) {
    // The model is a raw pointer that this action does not own, so it must outlive the action.
    if (!_model) throw ArgumentNullException("model");
}

// This client changes nothing: its scene already placed the elements.
void HiddenAreaElementsTransferAction::Execute() {
    Log::Debug("Execute HiddenAreaElementsTransferAction");
    // An empty move sends no message.
    if (_elementsToTransfer.empty()) return;
    HiddenAreaElementsTransferNotification::Instance()->Notify(
        _model, NotificationValues::Ids(_elementsToTransfer), NotificationValues::CurrentPlayerId(_model));
}

}  // namespace cv
