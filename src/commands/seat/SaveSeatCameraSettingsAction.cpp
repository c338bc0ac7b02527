/*
 * Sets a seat's default camera in the model, then sends it to the web API and turns the outcome
 * into a system notice. The model changes before the request starts, so the new view is in place
 * locally while the save is still running.
 */
#include "commands/seat/SaveSeatCameraSettingsAction.h"

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelInfo.h"
#include "model/players/Seat.h"
#include "service/web/ApiExtension.h"

namespace cv {

namespace {
void QueueNotice(Model::SystemNotificationCode code) {
    EventManager::Instance().Queue(std::make_shared<Model::Events::SystemNotificationEvent>(code, std::vector<std::any>{}));
}
}  // namespace

SaveSeatCameraSettingsAction::SaveSeatCameraSettingsAction(std::shared_ptr<Seat> seat, std::shared_ptr<CameraSettings> settings)
    : _seat(std::move(seat)), _settings(std::move(settings)) {
    if (!_seat) throw ArgumentNullException("seat");
    if (!_settings) throw ArgumentNullException("seat");
}

void SaveSeatCameraSettingsAction::Execute() {
    auto* model = _seat->Model();
    // The request is keyed by the setup's public id, so a model without a setup is turned away
    // along with every mode but Setup.
    if (!model || !model->Setup() || model->Mode() != ModelMode::Setup) return;
    _seat->SetDefaultCamera(_settings);
    auto client = ApiExtension::SaveSeatCameraSettings(model->Setup()->PublicId, _seat->Color(),
                                                       CameraSettingsExtension::ToJson(*_settings));
    // Without a client no request runs and no notice is queued, though the model already holds the
    // new camera.
    if (!client) return;
    // The seat's colour when the save started names it in both outcomes.
    client->AddOnComplete([color = _seat->Color()](IWebClient&) {
        Log::Debug("Camera settings successfully saved for seat. Seat: '{0}'", color);
        QueueNotice(Model::SystemNotificationCode::CameraSaved);
    });
    // A failed save only logs and queues the notice; the camera set on the seat is not rolled
    // back.
    client->AddOnError([color = _seat->Color()](IWebClient& sender) {
        Log::Error(Format("Failed to save camera settings for seat. Seat: '{0}'", color), sender.Error());
        QueueNotice(Model::SystemNotificationCode::CameraSaveFailed);
    });
    client->Execute();
    Log::Debug("Executing 'SaveSeatCameraSettingsAction'...");
}

}  // namespace cv
