#pragma once
// Applies the settings dialog's choice: the deck and hand permissions go into the model's
// setup (nothing is sent to the web API here); a quality level other than the engine's is
// stored under "QualitySettings" and applied. A level the engine does not have is logged
// and changes nothing.
#include <memory>

#include "app/SetupSettingsData.h"
#include "core/settings/ILocalSettingsProvider.h"
#include "platform/compose/Command.h"

namespace cv {

class Injector;
class Model;

class SaveSetupSettingsCommand : public Command {
public:
    static constexpr const char* QualityKey = "QualitySettings";

    explicit SaveSetupSettingsCommand(Injector& injector);
    SaveSetupSettingsCommand(Model* domainModel, std::shared_ptr<ILocalSettingsProvider> settingsProvider)
        : DomainModel(domainModel), SettingsProvider(std::move(settingsProvider)) {}
    void Execute(const SetupSettingsData& settings);

    Model* DomainModel;
    std::shared_ptr<ILocalSettingsProvider> SettingsProvider;
};

}  // namespace cv
