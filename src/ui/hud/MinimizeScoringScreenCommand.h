#pragma once
// Minimises the scoring and finish screen, for a table with a current player: the interface
// becomes visible again in the local settings and an open finish screen closes.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class IWindowsManager;
class Injector;
class Model;
class Settings;

class MinimizeScoringScreenCommand : public Command {
public:
    explicit MinimizeScoringScreenCommand(Injector& injector);
    void Execute();

private:
    Model* _domainModel;
    std::shared_ptr<Settings> _settings;
    std::shared_ptr<IWindowsManager> _windows;
};

}  // namespace cv
