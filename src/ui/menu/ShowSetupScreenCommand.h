#pragma once
// Composes the setup editor's interface: the setup screen with its catalog and misc panels,
// the players panel and the main menu. The three panels start hidden and show 100 ms later
// when the local setting keeps the interface visible; with the interface hidden they stay so.
// Main thread only.
#include <memory>

#include "ui/menu/ShowScreenBaseCommand.h"

namespace cv {

class Settings;

class ShowSetupScreenCommand : public ShowScreenBaseCommand {
public:
    static constexpr float RevealDelayMs = 100;

    explicit ShowSetupScreenCommand(Injector& injector);

    std::shared_ptr<Settings> LocalSettings;

    void Execute();
};

// Composes the preview mode's interface: the preview screen and the main menu.
class ShowPreviewScreenCommand : public ShowScreenBaseCommand {
public:
    using ShowScreenBaseCommand::ShowScreenBaseCommand;
    void Execute();
};

}  // namespace cv
