#include "app/AppContext.h"

#include "app/BindingTables.h"
#include "app/BuiltInTexts.h"
#include "app/EngineGameStateProviderFactory.h"
#include "app/mvcs/Config.h"
#include "base/Log.h"
#include "model/Config.h"
#include "platform/http/HttpWebClientFactory.h"
#include "platform/realtime/RoomConnectionFactory.h"
#include "service/JsonConverterService.h"

namespace cv {

AppContext::AppContext(const BuiltInTexts& resources, std::string dataFolder) {
    auto& config = Config::Instance();
    config.SetIsMobile(true);
    config.SetIsEditor(false);
    config.SetJsonConverter(std::make_shared<JsonConverterService>());
    HttpWebClientFactory::Install();
    if (!config.StateProviderFactory())
        config.SetStateProviderFactory(std::make_shared<EngineGameStateProviderFactory>(std::move(dataFolder)));
    if (!config.ConnectionFactory()) config.SetConnectionFactory(std::make_shared<RoomConnectionFactory>());
    // Reads "config" through the JSON service installed above.
    _config = std::make_shared<mvcs::Config>(resources, *config.JsonConverter());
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
