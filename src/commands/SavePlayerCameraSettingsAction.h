/*
 * Bundles a player, a preset index and the new camera settings into one command of the
 * SavePlayerCameras kind. Player and settings are shared, so both stay alive until the command is
 * gone. The index is checked in Execute, not at construction.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/IAction.h"
#include "commands/ActionType.h"
#include "service/CameraSettings.h"

namespace cv {

class Player;

// Writes one camera preset of the player (its seat's while seated).
class SavePlayerCameraSettingsAction : public IAction {
public:
    SavePlayerCameraSettingsAction(std::shared_ptr<Player> player, int32_t idx, std::shared_ptr<CameraSettings> settings, bool notify);
    ActionType Type() const override { return ActionType::SavePlayerCameras; }
    void Execute() override;

private:
    std::shared_ptr<Player> _player;
    int32_t _idx;
    std::shared_ptr<CameraSettings> _settings;
    bool _notify;
};

}  // namespace cv
