#pragma once
// The main menu's mediator in Setup mode: a save (or a save-and-publish) takes a picture of
// the table through its screenshot camera, and once the service says the setup was saved
// (or saved and published) the picture goes up as the setup's preview, as JPEG, without
// waiting for an answer. A failed save drops the picture, and so does the next save press; a
// setup no longer loaded when the outcome arrives gets nothing. Without a screenshot camera in
// the scene no picture is taken and saving works as ever.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ui/menu/MainMenuMediator.h"

namespace cv {

class IScreenshotCamera;
class ShowNotificationSignal;
struct NotificationData;

class SetupMainMenuMediator final : public MainMenuMediator {
public:
    explicit SetupMainMenuMediator(Injector& injector);

    std::shared_ptr<cv::Model> DomainModel;
    std::shared_ptr<ShowNotificationSignal> NotificationSignal;

    void OnRegister() override;
    void OnRemove() override;

    const std::vector<uint8_t>* LastScreenshot() const { return _lastScreenshot ? &*_lastScreenshot : nullptr; }

private:
    void HandleSetupAction(const std::shared_ptr<IAction>& action);
    void HandleScreenshotReady(const std::shared_ptr<Texture2D>& texture);
    void HandleNotification(const std::shared_ptr<NotificationData>& notification);

    std::shared_ptr<IScreenshotCamera> _screenshotCamera;
    std::optional<std::vector<uint8_t>> _lastScreenshot;
    ListenerId _setupAction = 0, _screenshot = 0, _notification = 0;
};

}  // namespace cv
