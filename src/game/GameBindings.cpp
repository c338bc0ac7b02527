#include "game/GameBindings.h"

#include "app/AppContext.h"
#include "app/BindingTables.h"
#include "app/signals/ApplicationSignals.h"
#include "game/ConfigureTableCommand.h"
#include "game/TableService.h"

namespace cv {

void GameBindings::Provide() {
    BindingTables::Provide("TableService", [](AppContext& c) { c.Injections().BindSingleton<TableService>(); });
    BindingTables::Provide("ConfigureTableSignal -> ConfigureTableCommand", [](AppContext& c) {
        c.Commands().Bind<ConfigureTableSignal>().To<ConfigureTableCommand>();
    });
}

}  // namespace cv
