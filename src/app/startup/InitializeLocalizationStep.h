#pragma once
// The localization step of the start-up sequence: the core's localization command with the
// bound localizer. While no localizer is bound (its texts come with the start-up bundles'
// text source), the step is a least one: it writes that it is skipped and start-up goes on.
#include "core/InitializeLocalizationCommand.h"

namespace cv {

class Injector;

class InitializeLocalizationStep : public InitializeLocalizationCommand {
public:
    explicit InitializeLocalizationStep(Injector& injector);
    void Execute();
};

}  // namespace cv
