#pragma once
// Opens the finish screen for the player who started the scoring, or for the finished
// party (-1). An open finish screen is initialised again rather than opened twice, so the
// scoring screen turns into the finish screen when the scores are confirmed.
#include <cstdint>
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class IWindowsManager;
class Injector;

class ShowFinishScreenPanelCommand : public Command {
public:
    explicit ShowFinishScreenPanelCommand(Injector& injector);
    void Execute(int32_t playerId);

private:
    std::shared_ptr<IWindowsManager> _windows;
};

}  // namespace cv
