#pragma once
#include <cstdint>
#include <memory>

#include "commands/frame/IAction.h"
#include "commands/frame/ActionType.h"
#include "service/records/CameraSettings.h"

namespace cv {

class Player;

// Stores one camera preset of the player (in its seat's presets while seated, else in its
// own) and, seated at a table or in a setup, saves the whole preset row through the web API.
// With `notify`, `PlayerCameraSaved` reports the stored slot once it is kept.
class SavePlayerCameraSettingsAction : public IAction {
public:
    SavePlayerCameraSettingsAction(std::shared_ptr<Player> player, int32_t idx, std::shared_ptr<CameraSettings> settings, bool notify);
    ActionType Type() const override { return ActionType::SavePlayerCameras; }
    void Execute() override;

private:
    static void NotifySaved(bool notify, int32_t presetIndex);

    std::shared_ptr<Player> _player;
    int32_t _idx;
    std::shared_ptr<CameraSettings> _settings;
    bool _notify;
};

}  // namespace cv
