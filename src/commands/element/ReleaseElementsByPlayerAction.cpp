#include "commands/element/ReleaseElementsByPlayerAction.h"

#include "commands/element/ControlChangedAction.h"
#include "commands/element/DeselectElementsAction.h"
#include "model/elements/Element.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "model/players/Player.h"

namespace cv {

ReleaseElementsByPlayerAction::ReleaseElementsByPlayerAction(Model* model, std::shared_ptr<Player> player)
    : _model(model), _player(std::move(player)) {
}

void ReleaseElementsByPlayerAction::Execute() {
    if (!_model) return;
    auto mode = _model->Mode();
    if ((mode != ModelMode::Game && mode != ModelMode::DemoGame) || !_model->ContentId()) return;
    // The player is tested before it is named in the log: a seat without a player gives none.
    if (!_player || !_player->Model()) return;
    Log::Debug("ReleaseElementsByPlayerAction. Player '{0}' ({1}).", _player->DisplayName(), _player->UniqueId());
    std::vector<std::shared_ptr<Element>> released;
    std::vector<std::shared_ptr<Element>> selected;
    for (const auto& element : _model->Elements()) {
        if (!element) continue;
        if (element->ControlledBy() == _player->Id()) released.push_back(element);
        if (element->SelectedBy() == _player->Id()) selected.push_back(element);
    }
    // Everything the player held is freed, also when it is another player's.
    if (!released.empty()) ControlChangedAction::Apply(std::nullopt, released);
    if (!selected.empty()) DeselectElementsAction(selected).Execute();
    ModelExtensions::SimulatePhysics(_model, released);
}

}  // namespace cv
