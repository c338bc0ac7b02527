#pragma once
// The command of StartSignal: stores the preloader windows' templates (persistent), puts the
// start-up background up, binds the whole start-up
// chain as one sequence on StartInitSignal, starts the application's start timer and
// dispatches StartInitSignal. The sequence runs at once until its first step that waits.
//
// The steps, in order: start variables; the wait for the shell's client-configuration reply
// (it fills the delivery addresses the next steps read); the versions (from the delivery host
// under the CDN policy, else the local file); the manifest; the start-up bundles;
// localization; sounds; the session; the mobile shell's start; its first screen; the client
// mode (the step the game layer supplies, ProvidedSteps). A step that fails or never releases itself stops the sequence there, and the log
// names it.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class CommandBinder;
class IAnalytics;
class IConfig;
class IRoutineRunner;
class IWindowsManager;
class ResourceStorage;
class Injector;
class StartFailedSignal;
class StartInitSignal;
class StartupProgress;

class StartupCommand : public Command {
public:
    // The steps of the sequence.
    static constexpr int StepCount = 11;

    explicit StartupCommand(Injector& injector);
    void Execute();

private:
    void AddPreloader();
    void BindSequence();

    std::shared_ptr<StartInitSignal> _onInitStart;
    std::shared_ptr<IConfig> _config;
    std::shared_ptr<IAnalytics> _analytics;
    std::shared_ptr<CommandBinder> _commandBinder;
    std::shared_ptr<StartupProgress> _progress;
    std::shared_ptr<StartFailedSignal> _startFailed;
    std::shared_ptr<IRoutineRunner> _routineRunner;
    // None in a context without the overlay's windows: then no background is shown.
    std::shared_ptr<IWindowsManager> _windowManager;
    std::shared_ptr<ResourceStorage> _storage;
};

}  // namespace cv
