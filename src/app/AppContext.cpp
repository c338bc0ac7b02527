#include "app/AppContext.h"

#include "app/BindingTables.h"
#include "app/EngineGameStateProviderFactory.h"
#include "app/mvcs/Config.h"
#include "base/Log.h"
#include "core/logging/DefaultLogger.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ViewBehaviour.h"
#include "engine/scene/GameObject.h"
#include "model/Config.h"
#include "platform/compose/ContextKeys.h"
#include "platform/http/HttpWebClientFactory.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "platform/realtime/RoomConnectionFactory.h"
#include "service/json/JsonConverterService.h"

namespace cv {

AppContext::AppContext(GameObject& view, AppEnvironment environment)
    : _view(view.shared_from_this()), _environment(std::move(environment)) {
    if (!_environment.Preferences)
        _environment.Preferences = std::make_shared<FilePreferenceStore>(_environment.DataFolder + "/preferences.json");
    auto& config = Config::Instance();
    // Without the verbose flag only error lines and unfiltered exceptions are written.
    const bool verbose = _environment.Verbose || _environment.Debug;
    config.SetLog(std::make_shared<DefaultLogger>(false, false, _environment.Debug, verbose, verbose));
    config.SetIsMobile(true);
    Runtime::Instance().SetTargetFrameRate(60);
    config.SetIsEditor(false);
    config.SetJsonConverter(std::make_shared<JsonConverterService>());
    HttpWebClientFactory::Install();
    if (!config.StateProviderFactory())
        config.SetStateProviderFactory(std::make_shared<EngineGameStateProviderFactory>(_environment.DataFolder));
    if (!config.ConnectionFactory()) config.SetConnectionFactory(std::make_shared<RoomConnectionFactory>());
    // Reads "config" through the JSON service installed above.
    _config = std::make_shared<mvcs::Config>(_environment.Resources, *config.JsonConverter());
    // Views on scene objects (windows, panels) find their mediators through this context.
    ViewBehaviour::SetBinder(&Mediators());
    // The root view for the commands that build under it; looked up on each injection, since
    // the view owns this context.
    Injections().BindFactory<GameObject>(
        [view = _view](Injector&) {
            auto held = view.lock();
            if (!held) throw InjectionException("The context's object is gone");
            return held;
        },
        false, ContextKeys::CONTEXT_VIEW);
}

void AppContext::MapBindings() {
    SignalContext::MapBindings();
    MapDomainModel();
    MapApp();
    MapScene();
    InstantiateServices();
    Log::Debug("All mapings complete!");
}

void AppContext::MapDomainModel() { BindingTables::Map(BindingTable::DomainModel, *this); }
void AppContext::MapApp() { BindingTables::Map(BindingTable::App, *this); }
void AppContext::MapScene() { BindingTables::Map(BindingTable::Scene, *this); }
void AppContext::InstantiateServices() { BindingTables::Map(BindingTable::InstantiateServices, *this); }

}  // namespace cv
