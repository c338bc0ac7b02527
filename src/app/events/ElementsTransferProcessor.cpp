/*
 * Chooses by event name between a change of the player's cursor and the removal of elements from
 * the table. The two transfers to the table form a pair that touches only the cursor: the start
 * sets the hand, the end brings back the pointer. Only a move to the hand uses the ids. An event
 * without a player is refused, even where the player would not be needed.
 */
#include "app/events/ElementsTransferProcessor.h"

#include <string>

#include "app/scene/IElementsTransferScene.h"
#include "app/scene/IPlayerCursors.h"
#include "app/scene/NullElementsTransferScene.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/elements/Element.h"
#include "model/events/ModelEvents.h"
#include "platform/compose/Injector.h"

namespace cv {

ElementsTransferProcessor::ElementsTransferProcessor(Injector& injector)
    : _gameScene(injector.TryGet<IElementsTransferScene>()),
      _cursors(injector.TryGet<IPlayerCursors>()),
      _setHandVisibilitySignal(SignalOf<SetHandVisibileSignal>(injector)),
      _domainModel(injector.Get<Model>().get()) {
    // The null scene lets TakeOffTable use _gameScene without a check. The cursors get no such
    // substitute and are tested at each use.
    if (!_gameScene) _gameScene = std::make_shared<NullElementsTransferScene>();
}

bool ElementsTransferProcessor::ProcessTyped(
    const std::shared_ptr<EventOf<std::pair<std::shared_ptr<Player>, std::vector<int32_t>>>>& e) {
    if (!e || !e->Args().first) {
        Log::Debug("Args is null, fallback.");
        return false;
    }
    const auto& [player, ids] = e->Args();
    using Events = Model::Events;
    if (e->Name() == Events::ElementsStartTransferToTable) {
        if (_cursors) _cursors->SetStateForPlayer(player, NetworkCursorState::HandWithElements);
    } else if (e->Name() == Events::ElementsTransferToTable) {
        if (_cursors) _cursors->SetStateForPlayer(player, NetworkCursorState::Pointer);
    } else if (e->Name() == Events::ElementsMovedToHand) {
        TakeOffTable(ids);
        _setHandVisibilitySignal->Dispatch(true);
    }
    return true;
}

void ElementsTransferProcessor::TakeOffTable(const std::vector<int32_t>& ids) {
    std::string listed;
    for (int32_t id : ids) listed += ", " + std::to_string(id);
    Log::Debug("Process elements transfer to hand from scene. Elements ids: {0}", listed);
    for (int32_t id : ids) {
        // Ids with no scene element are skipped one by one, so the rest of the list is still
        // handled.
        if (!_gameScene->HasSceneElement(id)) continue;
        // A moving element has its drag ended; one at rest is deselected through the model, if the
        // model still knows it. Either way the scene element is deactivated last, after its drag
        // or selection has been dealt with.
        if (_gameScene->IsMoving(id)) {
            _gameScene->EndDrag(id);
        } else if (auto element = _domainModel->LastElementById(id)) {
            element->Deselect();
        }
        _gameScene->Deactivate(id);
    }
}

}  // namespace cv
