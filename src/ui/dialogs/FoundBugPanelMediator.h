#pragma once
// The bug-report panel's mediator: it gives the panel its hint, sends what the panel hands
// it, with the device's technical details and, when asked, a JPEG screenshot of the whole
// screen taken at the end of the frame in which the form was hidden, and shows the panel's
// note when the service has taken the report (a failed send shows nothing).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/compose/Mediator.h"
#include "ui/dialogs/FoundBugPanelView.h"

namespace cv {

class BugreportSentSignal;
class IAudioManager;
class ILocalizer;
class Injector;
class Model;
class Texture2D;

class FoundBugPanelMediator final : public MediatorOf<FoundBugPanelView> {
public:
    explicit FoundBugPanelMediator(Injector& injector);

    std::shared_ptr<IAudioManager> AudioManager;
    std::shared_ptr<cv::Model> Model;
    std::shared_ptr<ILocalizer> Localization;
    std::shared_ptr<BugreportSentSignal> OnBugreportSent;
    // The last screenshot taken.
    std::shared_ptr<Texture2D> Screenshot;

    void OnRegister() override;
    void OnRemove() override;

    // The lines of technical details, joined by line breaks: OS, Graphics, Device, Resolution
    // and Viewport.
    static std::string TechnicalDetails();

private:
    void Send(const std::string& message, bool sendScreenshot);
    void Upload(const std::string& message, const std::vector<uint8_t>& image);
    void ReportAnswered();

    ListenerId _send = 0;
    ListenerId _answered = 0;
    // Lets a capture that ends after the panel has gone find that out.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace cv
