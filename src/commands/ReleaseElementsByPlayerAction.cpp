#include "commands/ReleaseElementsByPlayerAction.h"

#include "model/Errors.h"
#include "model/Log.h"
#include "model/Model.h"
#include "model/Player.h"

namespace cv {

ReleaseElementsByPlayerAction::ReleaseElementsByPlayerAction(Model* model, std::shared_ptr<Player> player)
    : _model(model), _player(std::move(player)) {
}

void ReleaseElementsByPlayerAction::Execute() {
    if (!_model || !_player) return;
    auto mode = _model->Mode();
    if (mode != ModelMode::Game && mode != ModelMode::DemoGame) return;
    if (!_model->ContentId() || !_player->Model()) return;
    Log::Debug("ReleaseElementsByPlayerAction. Player '{0}' ({1}).", _player->DisplayName(), _player->UniqueId());
    // Releasing the elements the player controlled or selected follows with the element commands.
}

}  // namespace cv
