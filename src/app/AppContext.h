#pragma once
#include <memory>
#include <string>

#include "app/AppEnvironment.h"
#include "app/SignalContext.h"

namespace cv {

class GameObject;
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
    // `view` is the entry object's scene object, the context's root view. Without a
    // preference store in `environment`, preferences live in "preferences.json" in the data
    // folder.
    AppContext(GameObject& view, AppEnvironment environment);

    const std::shared_ptr<mvcs::Config>& AppConfig() const { return _config; }
    const AppEnvironment& Environment() const { return _environment; }
    // The root view; null once its object is gone.
    std::shared_ptr<GameObject> RootView() const { return _view.lock(); }

protected:
    void MapBindings() override;
    virtual void MapDomainModel();
    virtual void MapApp();
    virtual void MapScene();
    virtual void InstantiateServices();

private:
    // Weak: the root view's object owns the entry object, which owns this context.
    std::weak_ptr<GameObject> _view;
    AppEnvironment _environment;
    std::shared_ptr<mvcs::Config> _config;
};

}  // namespace cv
