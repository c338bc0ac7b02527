#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/frame/IAction.h"
#include "commands/frame/ActionType.h"
#include "service/records/CameraSettings.h"

namespace cv {

class Seat;

// Stores the seat's default view in the model and in the setup through the web API (Setup
// mode only); the outcome is reported as `CameraSaved` or `CameraSaveFailed`.
class SaveSeatCameraSettingsAction : public IAction {
public:
    SaveSeatCameraSettingsAction(std::shared_ptr<Seat> seat, std::shared_ptr<CameraSettings> settings);
    ActionType Type() const override { return ActionType::UpdateSeatCameraSettings; }
    void Execute() override;

private:
    std::shared_ptr<Seat> _seat;
    std::shared_ptr<CameraSettings> _settings;
};

}  // namespace cv
