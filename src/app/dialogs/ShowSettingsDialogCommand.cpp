/*
 * Gathers the dialog's data from the model and the local preferences, opens the window and passes
 * the data to its panel. The values are read once, at opening. Init comes last because the panel
 * is a component of the window that Show returns.
 */
#include "app/dialogs/ShowSettingsDialogCommand.h"

#include <cstdint>

#include "app/IWindowsManager.h"
#include "app/SaveSetupSettingsCommand.h"
#include "app/dialogs/ISettingsPanel.h"
#include "base/Log.h"
#include "base/ParseUnsigned.h"
#include "core/settings/ILocalSettingsProvider.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "platform/compose/Injector.h"

namespace cv {

ShowSettingsDialogCommand::ShowSettingsDialogCommand(Injector& injector)
    : _windows(injector.Get<IWindowsManager>()),
      _model(injector.Get<Model>()),
      _preferences(injector.TryGet<ILocalSettingsProvider>()) {}

void ShowSettingsDialogCommand::Execute() {
    SetupSettingsData data;
    // Without a setup in the model, both permissions keep the defaults of SetupSettingsData.
    if (auto setup = _model->Setup()) {
        data.AllowDecks = setup->AllowDecks;
        data.AllowHand = setup->AllowHand;
    }
    Log::Debug("{0}, {1}", data.AllowDecks, data.AllowHand);
    data.QualitySettings = DefaultQuality;
    if (_preferences) {
        unsigned long stored = 0;
        // The INT32_MAX limit keeps the cast to int32_t in range. A stored "1" gives level 1,
        // while a text that is refused leaves DefaultQuality in place.
        if (ParseUnsigned(_preferences->GetString(SaveSetupSettingsCommand::QualityKey).c_str(), INT32_MAX, stored))
            data.QualitySettings = static_cast<int32_t>(stored);
    }
    data.IsSetup = _model->Mode() == ModelMode::Setup;
    auto window = _windows->Show(GUIElements::SettingsPanel, ShowMethod::ModalNoVisualization, RenderCamera::PixelPerfect, true);
    // One null check below covers both failures, a window that was not shown and a window without
    // the panel.
    auto panel = window ? window->GetComponent<ISettingsPanel>() : nullptr;
    if (!panel) {
        Log::Error("Can't find SettingsPanelView");
        return;
    }
    panel->Init(data);
}

}  // namespace cv
