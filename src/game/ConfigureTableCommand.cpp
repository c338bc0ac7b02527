/*
 * Takes the table service from the injector when made and has it rebuild the table on Execute.
 */
#include "game/ConfigureTableCommand.h"

#include "game/TableService.h"
#include "platform/compose/Injector.h"

namespace cv {

ConfigureTableCommand::ConfigureTableCommand(Injector& injector) : _tableService(injector.Get<TableService>()) {}

void ConfigureTableCommand::Execute() { _tableService->LoadFromModel(); }

}  // namespace cv
