/*
 * Takes a bug report from the form to the model's submit call. The view's send signal brings the
 * text and the wish for a screenshot; without one the upload follows at once, with one it waits
 * for the capture's callback. The technical details are gathered at the upload, and the answer
 * signal makes the view show its notice.
 */
#include "ui/dialogs/FoundBugPanelMediator.h"

#include "app/signals/DomainSignals.h"
#include "base/Format.h"
#include "core/audio/IAudioManager.h"
#include "core/text/ILocalizer.h"
#include "engine/content/ImageEncoder.h"
#include "engine/content/Texture2D.h"
#include "engine/render/ScreenCapture.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "model/Model.h"
#include "model/ModelExtensions.h"
#include "platform/compose/Injector.h"

namespace cv {

FoundBugPanelMediator::FoundBugPanelMediator(Injector& injector)
    : AudioManager(injector.TryGet<IAudioManager>()),
      Model(injector.TryGet<cv::Model>()),
      Localization(injector.TryGet<ILocalizer>()),
      OnBugreportSent(injector.TryGet<BugreportSentSignal>()) {}

void FoundBugPanelMediator::OnRegister() {
    auto& view = GetView();
    view.Init(Localization ? Localization->GetValue("bug_input_initial_text") : std::string("bug_input_initial_text"));
    _send = view.OnSend.AddListener([this](const std::string& message, bool sendScreenshot) { Send(message, sendScreenshot); });
    if (OnBugreportSent) _answered = OnBugreportSent->AddListener([this] { ReportAnswered(); });
}

// The flag is cleared first, so a capture still pending does nothing even if the mediator object
// lives on; the weak pointer covers the case that it is gone.
void FoundBugPanelMediator::OnRemove() {
    *_alive = false;
    GetView().OnSend.RemoveListener(_send);
    if (OnBugreportSent) OnBugreportSent->RemoveListener(_answered);
}

// Resolution and viewport can differ: a 1280x720 window on a display whose last listed mode is
// 1920x1080 reports both sizes.
std::string FoundBugPanelMediator::TechnicalDetails() {
    // The display's own size is the largest it offers; a display that tells none is taken to
    // be the size of the screen drawn on.
    Resolution display{Screen::Width(), Screen::Height()};
    if (!Screen::Resolutions().empty()) display = Screen::Resolutions().back();
    const char* nl = "\n";
    return "OS: " + SystemInfo::OperatingSystem() + nl +
           Format("Graphics: {0}, {1}MB", SystemInfo::GraphicsDeviceName(), SystemInfo::GraphicsMemorySize()) + nl +
           "Device: " + SystemInfo::DeviceModel() + nl + Format("Resolution: {0}x{1}", display.Width, display.Height) + nl +
           Format("Viewport: {0}x{1}", Screen::Width(), Screen::Height());
}

void FoundBugPanelMediator::Send(const std::string& message, bool sendScreenshot) {
    if (AudioManager) AudioManager->PlaySystemSound(SystemSounds::Click);
    if (!sendScreenshot) {
        Upload(message, {});
        return;
    }
    // Read back once this frame is drawn: the form, hidden by the send, is no longer in it.
    std::weak_ptr<bool> alive = _alive;
    ScreenCapture::Request([this, alive, message](const std::shared_ptr<Texture2D>& picture) {
        // Tested before any member is touched, as the callback may run after the form's removal.
        auto stillHere = alive.lock();
        if (!stillHere || !*stillHere) return;
        Screenshot = picture;
        // A capture without a picture becomes an empty byte list, the same as no screenshot
        // wanted, so the text is still submitted.
        Upload(message, picture ? ImageEncoder::EncodeJpeg(*picture) : std::vector<uint8_t>{});
    });
}

void FoundBugPanelMediator::Upload(const std::string& message, const std::vector<uint8_t>& image) {
    ModelExtensions::SubmitBug(Model.get(), message, TechnicalDetails(), image);
}

void FoundBugPanelMediator::ReportAnswered() {
    auto* object = GetView().GetGameObject();
    // The answer may come when the panel is no longer active; it is then ignored.
    if (object && object->ActiveInHierarchy()) GetView().ShowInfo();
}

}  // namespace cv
