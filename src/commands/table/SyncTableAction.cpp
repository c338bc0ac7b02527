/*
 * Collects the elements whose state reports changes, accepts those changes and passes the list on
 * to be sent, provided the current player may interact.
 */
#include "commands/table/SyncTableAction.h"

#include <memory>
#include <vector>

#include "base/Errors.h"
#include "base/Log.h"
#include "commands/table/SyncTableNotification.h"
#include "model/elements/Element.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"

namespace cv {

SyncTableAction::SyncTableAction(Model* model) : _model(model) {
    if (!_model) throw ArgumentNullException("model");
}

void SyncTableAction::Execute() {
    Log::Debug("Execute SyncTableAction");
    if (!ModelExtensions::AbleInteract(_model)) return;
    std::vector<std::shared_ptr<Element>> changed;
    _model->ForEachElement([&](const std::shared_ptr<Element>& element) {
        auto state = element->State();
        if (!state || !state->HasChanges()) return;
        changed.push_back(element);
        // Accepting comes after the element is listed and keeps the next sync down to what has
        // changed since this one.
        state->AcceptChanges();
    });
    SyncTableNotification::Instance()->Notify(_model, changed);
}

}  // namespace cv
