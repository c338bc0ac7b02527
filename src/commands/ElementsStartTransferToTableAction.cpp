/*
 * Keeps the source seat and the elements about to leave it; the seat must not be null, the list
 * may be empty. Execute writes a debug line.
 */
#include "commands/ElementsStartTransferToTableAction.h"

#include "base/Errors.h"
#include "base/Log.h"

namespace cv {

ElementsStartTransferToTableAction::ElementsStartTransferToTableAction(std::shared_ptr<Seat> source, std::vector<std::shared_ptr<Element>> elements)
    : _source(std::move(source)), _elements(std::move(elements)) {
    if (!_source) throw ArgumentNullException("source");
}

void ElementsStartTransferToTableAction::Execute() { Log::Debug("Execute ElementsStartTransferToTableAction"); }

}  // namespace cv
