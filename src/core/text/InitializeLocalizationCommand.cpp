/*
 * Loads the locale map, then selects the default locale; a standard exception from either step is
 * logged and fails the command. Localizer must be set before Execute.
 */
#include "core/text/InitializeLocalizationCommand.h"

#include "base/Log.h"
#include "core/text/UiLocalizer.h"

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
