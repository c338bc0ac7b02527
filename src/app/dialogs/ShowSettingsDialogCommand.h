#pragma once
// Opens the settings dialog (modal without the dimming, on the pixel-perfect root) with what
// it shows: the setup's deck and hand permissions, the stored graphics quality (2 when none
// is stored or the stored text is no level) and whether the table is being set up.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class ILocalSettingsProvider;
class IWindowsManager;
class Injector;
class Model;

class ShowSettingsDialogCommand : public Command {
public:
    static constexpr int32_t DefaultQuality = 2;

    explicit ShowSettingsDialogCommand(Injector& injector);
    void Execute();

private:
    std::shared_ptr<IWindowsManager> _windows;
    std::shared_ptr<Model> _model;
    std::shared_ptr<ILocalSettingsProvider> _preferences;
};

}  // namespace cv
