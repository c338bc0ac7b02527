/*
 * Keeps one table of sequence steps by name, shared by the whole process: Provide fills it, and
 * Find or FindOrLog reads it when a sequence is bound.
 */
#include "app/startup/ProvidedSteps.h"

#include <map>
#include <memory>

#include "base/Log.h"
#include "base/StandIns.h"
#include "platform/compose/Command.h"

namespace cv {

namespace {

// Made on first use, so it exists however early the first Provide comes.
std::map<std::string, CommandBinder::Step>& Steps() {
    static std::map<std::string, CommandBinder::Step> steps;
    return steps;
}

// Stands for a step whose layer is not part of this context: it says so and goes on.
class LoggedStepCommand final : public Command {
public:
    explicit LoggedStepCommand(std::string name) : _name(std::move(name)) { StandIns::Record("LoggedStepCommand " + _name); }
    void Execute() { Log::Debug(_name + ": nothing supplies this step here"); }

private:
    std::string _name;
};

}  // namespace

void ProvidedSteps::Provide(const std::string& name, CommandBinder::Step step) { Steps()[name] = std::move(step); }

std::optional<CommandBinder::Step> ProvidedSteps::Find(const std::string& name) {
    auto it = Steps().find(name);
    if (it == Steps().end()) return std::nullopt;
    // A copy: supplying the name again later leaves a step already handed out as it was.
    return it->second;
}

CommandBinder::Step ProvidedSteps::FindOrLog(const std::string& name) {
    if (auto step = Find(name)) return *step;
    // The name is captured by value because the factory can run long after this call returns. The
    // cast holds because that factory makes nothing but a LoggedStepCommand.
    return CommandBinder::Step{name, [name](Injector&) { return std::static_pointer_cast<Command>(std::make_shared<LoggedStepCommand>(name)); },
                               [](Command& command, const void*) { static_cast<LoggedStepCommand&>(command).Execute(); }};
}

}  // namespace cv
