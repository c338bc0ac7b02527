#pragma once
// Closes the start-up background: the background's mediator closes it on the signal.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class CloseStartupBackgroundSignal;
class Injector;

class CloseStartupBackgroundCommanand : public Command {
public:
    explicit CloseStartupBackgroundCommanand(Injector& injector);
    void Execute();

private:
    std::shared_ptr<CloseStartupBackgroundSignal> _closeBackground;
};

}  // namespace cv
