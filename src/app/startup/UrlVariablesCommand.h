#pragma once
// Step 1 of the start-up sequence: the start variables of the run. The phone client is given
// none, so it applies its built-in defaults: client mode Demo, play mode Online, content 1,
// the shell's API and content URLs, chat limit 140, scroll factor 1, language "en"; and it
// starts the application's connection service.
#include <memory>
#include <string>

#include "platform/compose/Command.h"

namespace cv {

class Config;
class IAnalytics;
class IConnectionService;
class IMobileShell;
class Injector;
namespace mvcs {
class Config;
}

class UrlVariablesCommand : public Command {
public:
    explicit UrlVariablesCommand(Injector& injector);
    void Execute();

private:
    void CompleteHandler(const std::string& text);
    void ApplyDefaults();

    std::shared_ptr<mvcs::Config> _config;
    Config* _modelConfig;
    std::shared_ptr<IAnalytics> _analytics;
    std::shared_ptr<IConnectionService> _connectionService;
    std::shared_ptr<IMobileShell> _shell;
};

}  // namespace cv
