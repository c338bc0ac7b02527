#include "commands/SaveSeatCameraSettingsAction.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/Seat.h"

namespace cv {

SaveSeatCameraSettingsAction::SaveSeatCameraSettingsAction(std::shared_ptr<Seat> seat, std::shared_ptr<CameraSettings> settings)
    : _seat(std::move(seat)), _settings(std::move(settings)) {
    if (!_seat) throw ArgumentNullException("seat");
    if (!_settings) throw ArgumentNullException("settings");
}

void SaveSeatCameraSettingsAction::Execute() {
    auto* model = _seat->Model();
    if (!model || model->Mode() != ModelMode::Setup || !model->Setup()) return;
    _seat->SetDefaultCamera(_settings);
    // The web API saves the view for the setup and the seat colour.
}

}  // namespace cv
