/*
 * Takes elements out of a seat's hand on their way to the table, then queues a hand-updated event
 * for that seat. Nothing happens without a model, elements or a current player.
 */
#include "commands/ElementsTransferToTableAction.h"

#include "model/Element.h"
#include "base/Errors.h"
#include "model/EventManager.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/ModelEvents.h"
#include "model/Seat.h"

namespace cv {

ElementsTransferToTableAction::ElementsTransferToTableAction(std::shared_ptr<Seat> source, std::vector<std::shared_ptr<Element>> elements)
    : _source(std::move(source)), _elements(std::move(elements)) {
    if (!_source) throw ArgumentNullException("source");
}

void ElementsTransferToTableAction::Execute() {
    auto* model = _source->Model();
    if (!model || _elements.empty() || !model->CurrentPlayer()) return;
    std::vector<int32_t> ids;
    // Removal works by id, so null entries are skipped; a list of nulls alone still queues the
    // event.
    for (const auto& element : _elements)
        if (element) ids.push_back(element->Id());
    _source->RemoveElementsInternal(ids);
    EventManager::Instance().Queue(std::make_shared<Model::Events::SeatHandUpdatedEvent>(_source));
    // The transfer-to-table room message follows.
}

}  // namespace cv
