#pragma once
// The last step of the start-up chain, also bound to ConfigureClientModeSignal (the demo
// game starts it after its automatic log-in). It binds the configured mode's sequences, each
// in sequence and once: on ClientReadyToStartSignal the mode's start (the notification stack,
// the loading dialog in preview and setup, the start command), on ModelInitCompleteSignal the
// scene (preload, the scene's frame, the mode's scene initialisation, the screenshot camera,
// the table's configuration, the mode's screen, the run command and the clean-up), and in
// the demo the game screen again on the first PlayerNeedHandSignal; in Game and DemoGame the
// game screen and the clean-up follow on SceneLoadedSignal. Then it dispatches
// ClientReadyToStartSignal. An invalid mode is logged and binds nothing; the signal is
// dispatched all the same.
//
// The screens belong to the interface layer, which supplies them (ProvidedSteps); the run
// commands retain themselves for life, and the binder goes on past them, so the clean-up
// after a run command does run.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class ClientReadyToStartSignal;
class CommandBinder;
class IAnalytics;
class IConfig;
class Injector;

class ConfigureClientModeCommand : public Command {
public:
    explicit ConfigureClientModeCommand(Injector& injector);
    void Execute();

private:
    void BindPreview();
    void BindSetup();
    void BindDemo();
    void BindGame();

    std::shared_ptr<IConfig> _config;
    std::shared_ptr<ClientReadyToStartSignal> _clientReadyToStart;
    std::shared_ptr<IAnalytics> _analytics;
    std::shared_ptr<CommandBinder> _commandBinder;
};

}  // namespace cv
