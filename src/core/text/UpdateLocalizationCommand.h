#pragma once
// Switches the language the player chose. A language that cannot be loaded falls back to
// English; without English the command fails, and the binder logs it.
#include <memory>
#include <string>

#include "core/text/ILocalizer.h"
#include "platform/compose/Command.h"
#include "platform/compose/Injector.h"

namespace cv {

class UpdateLocalizationCommand : public Command {
public:
    explicit UpdateLocalizationCommand(Injector& injector) : Localizer(injector.Get<ILocalizer>()) {}
    void Execute(const std::string& newLocale) { Localizer->SetLocale(newLocale); }

    std::shared_ptr<ILocalizer> Localizer;
};

}  // namespace cv
