#pragma once
// The start-up step that loads the locale map and switches to the preferred language. A
// language that cannot be loaded fails the step (the start-up sequence stops there) with a
// logged error; it never ends the process.
#include <memory>

#include "core/text/ILocalizer.h"
#include "platform/compose/Command.h"
#include "platform/compose/Injector.h"

namespace cv {

class InitializeLocalizationCommand : public Command {
public:
    InitializeLocalizationCommand() = default;
    explicit InitializeLocalizationCommand(Injector& injector) : Localizer(injector.Get<ILocalizer>()) {}

    std::shared_ptr<ILocalizer> Localizer;
    void Execute();
};

}  // namespace cv
