#pragma once
// The last step of the start-up sequence, in its least form until the table scene exists:
// it binds the configured mode's sequences (in sequence, once) with the steps that need no
// scene: on ClientReadyToStartSignal the loading dialog (preview and setup) and the mode's
// start command; on ModelInitCompleteSignal the closing of the preview's loading dialog and
// of the start-up background. Then it dispatches ClientReadyToStartSignal. An invalid mode
// is logged and binds nothing; the signal is dispatched all the same.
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
    std::shared_ptr<IConfig> _config;
    std::shared_ptr<ClientReadyToStartSignal> _clientReadyToStart;
    std::shared_ptr<IAnalytics> _analytics;
    std::shared_ptr<CommandBinder> _commandBinder;
};

}  // namespace cv
