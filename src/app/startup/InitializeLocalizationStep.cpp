/*
 * Runs the core's localization command when a localizer is bound; with a null localizer it only
 * warns and returns, so the sequence goes on.
 */
#include "app/startup/InitializeLocalizationStep.h"

#include "base/Log.h"
#include "platform/compose/Injector.h"

namespace cv {

InitializeLocalizationStep::InitializeLocalizationStep(Injector& injector) {
    Localizer = injector.TryGet<ILocalizer>();
}

void InitializeLocalizationStep::Execute() {
    if (!Localizer) {
        Log::Warn("No localizer is bound: the localization step is skipped.");
        return;
    }
    InitializeLocalizationCommand::Execute();
}

}  // namespace cv
