#pragma once
#include <memory>
#include <string>

#include "app/SignalContext.h"

namespace cv {

class BuiltInTexts;
class IConfig;
namespace mvcs {
class Config;
}

// The composition root. Its constructor installs the core's process-wide services in the
// domain Config (logger, JSON service, web-client factory, the factories of game-state
// providers and game connections, keeping factories a host installed before) and reads the
// application configuration; it binds nothing and fires nothing. Start maps the binding
// tables in order and then fires StartSignal, once.
class AppContext : public SignalContext {
public:
    // `resources` holds the built-in text "config"; `dataFolder` is the application's
    // persistent data folder (local saves).
    AppContext(const BuiltInTexts& resources, std::string dataFolder);

    const std::shared_ptr<mvcs::Config>& AppConfig() const { return _config; }

protected:
    void MapBindings() override;
    virtual void MapDomainModel();
    virtual void MapApp();
    virtual void MapScene();
    virtual void InstantiateServices();

private:
    std::shared_ptr<mvcs::Config> _config;
};

}  // namespace cv
