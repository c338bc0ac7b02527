#pragma once
// The settings dialog's mediator: OK saves the chosen settings (SaveSetupSettingsSignal) and
// closes the dialog; it closes as every simple dialog does otherwise.
#include <memory>

#include "app/SetupSettingsData.h"
#include "ui/framework/SimpleDialogMediator.h"
#include "ui/setup/SettingsPanelView.h"

namespace cv {

class SettingsPanelMediator final : public SimpleDialogMediatorOf<SettingsPanelView> {
public:
    explicit SettingsPanelMediator(Injector& injector);

    std::shared_ptr<SaveSetupSettingsSignal> SaveSignal;

    void OnRegister() override;
    void OnRemove() override;
    void HandleOkClick(const SetupSettingsData& settings);

private:
    ListenerId _ok = 0;
};

}  // namespace cv
