#pragma once
// Closes the start-up background on the first CloseStartupBackgroundSignal; later ones find
// no listener.
#include <memory>

#include "app/WindowSignals.h"
#include "ui/dialogs/StartupBackgroundView.h"
#include "ui/framework/GuiMediator.h"

namespace cv {

class StartupBackgroundMediator final : public GuiMediatorOf<StartupBackgroundView> {
public:
    explicit StartupBackgroundMediator(Injector& injector);

    std::shared_ptr<CloseStartupBackgroundSignal> CloseBackgroundSignal;

    void OnRegister() override;
    void OnRemove() override;

private:
    ListenerId _listener = 0;
};

}  // namespace cv
