/*
 * Replaces one entry in a player's list of camera presets. The constructor refuses a null player
 * or null settings, so Execute uses both unchecked. Nothing is written when the player has no
 * model or the model has no content id.
 */
#include "commands/SavePlayerCameraSettingsAction.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/Player.h"

namespace cv {

SavePlayerCameraSettingsAction::SavePlayerCameraSettingsAction(std::shared_ptr<Player> player, int32_t idx, std::shared_ptr<CameraSettings> settings, bool notify)
    : _player(std::move(player)), _idx(idx), _settings(std::move(settings)), _notify(notify) {
    if (!_player) throw ArgumentNullException("player");
    if (!_settings) throw ArgumentNullException("settings");
}

void SavePlayerCameraSettingsAction::Execute() {
    auto* model = _player->Model();
    if (!model || !model->ContentId()) return;
    auto presetsHandle = _player->CameraPresets();
    auto& presets = *presetsHandle;
    // The list is never grown here: with 3 presets the indexes 0 to 2 are written, while -1 and 3
    // are ignored.
    if (_idx < 0 || static_cast<size_t>(_idx) >= presets.size()) return;
    presets[static_cast<size_t>(_idx)] = _settings;
    // Saving the presets through the web API, or the local announcement, follows.
}

}  // namespace cv
