/*
 * Passes a sound alias and its elements on to the notification unchanged; it tests nothing itself,
 * so a null model or an empty alias is turned away in Notify.
 */
#include "commands/element/PlayNetworkSoundsAction.h"

#include "base/Log.h"
#include "commands/element/PlayNetworkSoundsNotification.h"

namespace cv {

PlayNetworkSoundsAction::PlayNetworkSoundsAction(Model* model, std::string alias, std::vector<std::shared_ptr<Element>> elements)
    : _model(model), _alias(std::move(alias)), _elements(std::move(elements)) {
}

void PlayNetworkSoundsAction::Execute() {
    Log::Debug("Execute PlayNetworkSoundsAction");
    PlayNetworkSoundsNotification::Instance()->Notify(_model, _alias, _elements);
}

}  // namespace cv
