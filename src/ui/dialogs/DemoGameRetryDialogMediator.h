#pragma once
// A retry closes the dialog and runs the automatic log-in again; a second failure opens the
// dialog anew.
#include <memory>

#include "ui/dialogs/DemoGameRetryDialogView.h"
#include "ui/framework/GuiMediator.h"

namespace cv {

class AutoLoginSignal;
class IAudioManager;
class SessionService;

class DemoGameRetryDialogMediator final : public GuiMediatorOf<DemoGameRetryDialogView> {
public:
    explicit DemoGameRetryDialogMediator(Injector& injector);

    std::shared_ptr<AutoLoginSignal> RetryLogin;
    std::shared_ptr<SessionService> LoginService;
    std::shared_ptr<IAudioManager> AudioManager;

    void OnRegister() override;
    void OnRemove() override;

private:
    ListenerId _retry = 0;
};

}  // namespace cv
