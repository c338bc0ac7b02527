#pragma once
// Builds the table from the model through the table service: after the scene build, and again
// whenever a table or surface element joins a loaded scene (ConfigureTableSignal).
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class Injector;
class TableService;

class ConfigureTableCommand : public Command {
public:
    explicit ConfigureTableCommand(Injector& injector);
    void Execute();

private:
    std::shared_ptr<TableService> _tableService;
};

}  // namespace cv
