/*
 * One optional JPEG buffer links three listeners: a setup action empties it and asks the camera
 * for a shot, the camera's signal fills it, and the save notification sends it or drops it. The
 * buffer therefore holds at most one picture, and the outcome of a save is matched to it by order
 * of arrival alone.
 */
#include "ui/menu/SetupMainMenuMediator.h"

#include "app/NotificationData.h"
#include "app/scene/IScreenshotCamera.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"
#include "commands/frame/ActionType.h"
#include "commands/frame/IAction.h"
#include "engine/content/ImageEncoder.h"
#include "engine/content/Texture2D.h"
#include "engine/scene/Scene.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "platform/compose/Injector.h"
#include "service/web/ApiExtension.h"
#include "service/web/IWebClient.h"

namespace cv {

SetupMainMenuMediator::SetupMainMenuMediator(Injector& injector)
    : MainMenuMediator(injector),
      DomainModel(injector.TryGet<cv::Model>()),
      NotificationSignal(SignalOf<ShowNotificationSignal>(injector)) {}

// The setup action listener is added even without a camera, and its handler then returns at once.
// The other two are added only with a camera, a split that OnRemove relies on.
void SetupMainMenuMediator::OnRegister() {
    _lastScreenshot.reset();
    MainMenuMediator::OnRegister();
    _setupAction = View().OnSetupAction.AddListener([this](const std::shared_ptr<IAction>& action) { HandleSetupAction(action); });
    _screenshotCamera = Scene::Current().FindObjectOfType<IScreenshotCamera>();
    if (!_screenshotCamera) return;
    _screenshot = _screenshotCamera->OnScreenshotReady().AddListener(
        [this](const std::shared_ptr<Texture2D>& texture) { HandleScreenshotReady(texture); });
    _notification = NotificationSignal->AddListener(
        [this](const std::shared_ptr<NotificationData>& notification) { HandleNotification(notification); });
}

// A camera still held means that both the screenshot and the notification listener were added, so
// one test covers the pair. Own listeners go before the base class takes down its part.
void SetupMainMenuMediator::OnRemove() {
    View().OnSetupAction.RemoveListener(_setupAction);
    if (_screenshotCamera) {
        _screenshotCamera->OnScreenshotReady().RemoveListener(_screenshot);
        NotificationSignal->RemoveListener(_notification);
        _screenshotCamera.reset();
    }
    MainMenuMediator::OnRemove();
}

void SetupMainMenuMediator::HandleSetupAction(const std::shared_ptr<IAction>& action) {
    if (!action || !_screenshotCamera) return;
    if (action->Type() != ActionType::SaveSetup && action->Type() != ActionType::SaveAndPublishSetup) return;
    // Emptied before the shot is requested: a picture delivered during the call itself would
    // otherwise be wiped.
    _lastScreenshot.reset();
    _screenshotCamera->TakeScreenshot();
}

void SetupMainMenuMediator::HandleScreenshotReady(const std::shared_ptr<Texture2D>& texture) {
    // The signal belongs to the camera, so a shot may arrive at another time; outside Setup mode
    // or with no setup loaded it is ignored and the buffer stays as it was.
    if (!texture || !DomainModel || DomainModel->Mode() != ModelMode::Setup || !DomainModel->Setup()) return;
    _lastScreenshot = ImageEncoder::EncodeJpeg(*texture);
}

void SetupMainMenuMediator::HandleNotification(const std::shared_ptr<NotificationData>& notification) {
    if (!notification) return;
    switch (notification->Code) {
        case Model::SystemNotificationCode::SetupSaved:
        // A publish saves the setup too, so its picture goes up alike.
        case Model::SystemNotificationCode::SetupSavedAndPublished: {
            auto setup = DomainModel ? DomainModel->Setup() : nullptr;
            // Both no picture and an empty encoding send nothing, so a notice that overtakes its
            // screenshot passes without an upload.
            if (_lastScreenshot && !_lastScreenshot->empty()) {
                if (setup) ApiExtension::UpdateSetupPreview(setup->PublicId, *_lastScreenshot)->Execute();
                else Log::Warn("The setup's preview is dropped: no setup is loaded any more");
            }
            // Used up by this notice, so a second one cannot send the same picture again.
            _lastScreenshot.reset();
            break;
        }
        case Model::SystemNotificationCode::SetupSaveFailed: _lastScreenshot.reset(); break;
        // Other notices may arrive between the press and the outcome; they leave the waiting
        // picture alone.
        default: break;
    }
}

}  // namespace cv
