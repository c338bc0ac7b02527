#include "game/GameBindings.h"

#include "app/AppContext.h"
#include "app/BindingTables.h"
#include "app/signals/ApplicationSignals.h"
#include "platform/compose/Injector.h"
#include "game/ConfigureTableCommand.h"
#include "game/TableService.h"
#include "game/services/MenuService.h"
#include "scene/IMenuService.h"

namespace cv {

void GameBindings::Provide() {
    // The scene's controllers reach the one service through its narrow interface.
    BindingTables::Provide("MenuService", [](AppContext& c) {
        c.Injections().BindSingleton<MenuService>();
        c.Injections().BindFactory<IMenuService>([](Injector& injector) { return injector.Get<MenuService>(); }, true);
    });
    BindingTables::Provide("TableService", [](AppContext& c) { c.Injections().BindSingleton<TableService>(); });
    BindingTables::Provide("ConfigureTableSignal -> ConfigureTableCommand", [](AppContext& c) {
        c.Commands().Bind<ConfigureTableSignal>().To<ConfigureTableCommand>();
    });
}

}  // namespace cv
