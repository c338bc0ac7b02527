#pragma once
// A command that asks the host to run one of its functions by name: it writes its log line
// and makes the call, which does nothing where no host embeds the application.
#include <memory>
#include <string>

#include "platform/compose/Command.h"

namespace cv {

class IHostApplication;
class Injector;

class HostCallCommand : public Command {
public:
    void Execute();

protected:
    HostCallCommand(Injector& injector, std::string logLine, std::string function);

private:
    std::shared_ptr<IHostApplication> _host;
    std::string _logLine;
    std::string _function;
};

}  // namespace cv
