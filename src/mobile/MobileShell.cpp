/*
 * Registers two entries in the application's binding tables, each a function that receives the
 * application context. The first builds the shell's entry object from the start table kept here,
 * then binds a factory that creates the table manager and hands it its signals, its links and the
 * signed-in user's id. The second binds the menu controller, which that factory looks up through
 * its interface.
 */
#include "mobile/MobileShell.h"

#include "app/AppContext.h"
#include "app/BindingTables.h"
#include "app/mvcs/Config.h"
#include "app/session/SessionService.h"
#include "app/session/SessionSignals.h"
#include "app/signals/ApplicationSignals.h"
#include "core/IAnalytics.h"
#include "scene/IGameScene.h"
#include "app/signals/SignalOf.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/StartupSignals.h"
#include "mobile/MenuController.h"
#include "mobile/MobileAppManager.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "core/IRoutineRunner.h"

namespace cv {

namespace {
// The table the shell opens once it is ready; set before the context starts.
std::optional<Main::StartTable>& StartTableOfRun() {
    static std::optional<Main::StartTable> table;
    return table;
}
}  // namespace

void MobileShell::Provide(std::optional<Main::StartTable> startTable) {
    StartTableOfRun() = std::move(startTable);
    // The callback captures nothing: it reads the start table when it runs, so the value stored by
    // the latest call counts.
    BindingTables::Provide("MobileAppManager", [](AppContext& c) {
        auto shell = std::make_shared<Main>(c.AppConfig(), c.Environment().Preferences, StartTableOfRun());
        shell->SetClientReady(SignalOf<ClientReadyToStartSignal>(c.Injections()), c.Injections().TryGet<IRoutineRunner>());
        shell->SetSession(c.Injections().Get<SessionService>(), SignalOf<ClientStartLoginSignal>(c.Injections()));
        c.Injections().BindValue<IMobileShell>(shell);
        auto config = c.AppConfig();
        c.Injections().BindFactory<MobileAppManager>(
            [config](Injector& injector) {
                // The manager keeps bare pointers to the model and the config. The factory's
                // captured `config` holds the config alive for as long as the factory exists.
                auto manager = std::make_shared<MobileAppManager>(injector.Get<Model>().get(), config.get());
                // The signed-in user is the local player of the online tables the shell opens.
                std::weak_ptr<MobileAppManager> weak = manager;
                Model* model = injector.Get<Model>().get();
                // The listener holds the manager weakly, so the login signal does not keep it
                // alive; a login after the manager has gone does nothing. Until a login succeeds
                // the manager's user id stays 0.
                injector.Get<SessionService>()->OnLoginSuccess->AddListener([weak, model] {
                    if (auto bridge = weak.lock()) bridge->SetSignedInUserId(model->CurrentPlayer()->Id());
                });
                manager->SetSignals(SignalOf<ModelInitializedSignal>(injector), SignalOf<ModelEmptySignal>(injector),
                                    SignalOf<ApplicationQuitSignal>(injector), SignalOf<SceneLoadedSignal>(injector));
                // The cast gives null when no menu controller is bound or it is of another class;
                // the manager then skips its menu steps.
                manager->SetShellLinks({std::dynamic_pointer_cast<MenuController>(injector.TryGet<IMenuController>()),
                                        SignalOf<ShowLoadingDialogSignal>(injector),
                                        SignalOf<LoadingDialogCloseSignal>(injector),
                                        SignalOf<ShowNotificationSignal>(injector), injector.TryGet<IGameScene>(),
                                        injector.TryGet<IAnalytics>()});
                return manager;
            },
            true);
        c.Injections().BindFactory<IMobileAppManager>([](Injector& injector) { return injector.Get<MobileAppManager>(); },
                                                      true);
    });
    BindingTables::Provide("IMenuController -> MenuController",
                           [](AppContext& c) { c.Injections().BindSingleton<IMenuController, MenuController>(); });
}

}  // namespace cv
