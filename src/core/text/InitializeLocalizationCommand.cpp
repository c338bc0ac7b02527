#include "core/InitializeLocalizationCommand.h"

#include "base/Log.h"
#include "core/UiLocalizer.h"

namespace cv {

void InitializeLocalizationCommand::Execute() {
    try {
        Localizer->LoadLocaleMap();
        Localizer->SetLocale(UiLocalizer::DefaultLocale);
        Log::Debug("Localization " + Localizer->Locale());
    } catch (const std::exception& error) {
        Log::Error("Localization failed", error);
        Fail();
    }
}

}  // namespace cv
