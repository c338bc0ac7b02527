#pragma once
// Closes the alert through the window manager and plays its click.
#include <memory>

#include "ui/dialogs/AlertDialogView.h"
#include "ui/framework/GuiMediator.h"

namespace cv {

class IAudioManager;

class AlertDialogMediator final : public GuiMediatorOf<AlertDialogView> {
public:
    explicit AlertDialogMediator(Injector& injector);

    std::shared_ptr<IAudioManager> AudioManager;

    void OnRegister() override;
    void OnRemove() override;

private:
    ListenerId _close = 0;
    ListenerId _click = 0;
};

}  // namespace cv
