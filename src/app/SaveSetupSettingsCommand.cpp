/*
 * Applies confirmed settings in two independent halves: the permissions go first, and neither a
 * missing setup nor a refused quality level stops the other half.
 */
#include "app/SaveSetupSettingsCommand.h"

#include <string>

#include "base/Log.h"
#include "engine/render/QualitySettings.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "platform/compose/Injector.h"

namespace cv {

SaveSetupSettingsCommand::SaveSetupSettingsCommand(Injector& injector)
    : DomainModel(injector.Get<Model>().get()), SettingsProvider(injector.Get<ILocalSettingsProvider>()) {}

void SaveSetupSettingsCommand::Execute(const SetupSettingsData& settings) {
    std::shared_ptr<Model::SetupInfo> setup = DomainModel ? DomainModel->Setup() : nullptr;
    if (setup) {
        setup->AllowDecks = settings.AllowDecks;
        setup->AllowHand = settings.AllowHand;
    } else {
        Log::Warn("Setup settings: no setup is loaded, the deck and hand permissions are not kept");
    }
    // Compared before the range check, so an unchanged level ends here with no write to the
    // settings.
    if (settings.QualitySettings == QualitySettings::GetQualityLevel()) return;
    // Valid levels run from 0 to LevelCount - 1, so a value equal to LevelCount is already
    // refused.
    if (settings.QualitySettings < 0 || settings.QualitySettings >= QualitySettings::LevelCount) {
        Log::Error("Setup settings: there is no quality level {0}", settings.QualitySettings);
        return;
    }
    SettingsProvider->SetString(QualityKey, std::to_string(settings.QualitySettings));
    QualitySettings::SetQualityLevel(settings.QualitySettings);
}

}  // namespace cv
