#pragma once
#include <memory>
#include <string>

#include "model/loading/GameStateProviderFactory.h"

namespace cv {

class IPreferenceStore;

// The application's state-provider factory: a table played on one device (hot-seat or solo)
// in the modes Game, Demo or DemoGame gets a local save file in `dataFolder`; every other
// table gets the default provider.
class EngineGameStateProviderFactory : public GameStateProviderFactory {
public:
    // The saved-game flags go to `preferences` when given.
    explicit EngineGameStateProviderFactory(std::string dataFolder, std::shared_ptr<IPreferenceStore> preferences = nullptr)
        : _dataFolder(std::move(dataFolder)), _preferences(std::move(preferences)) {}

    std::shared_ptr<GameStateProvider> Create(const Model& model, const Config& config) override;

    const std::string& DataFolder() const { return _dataFolder; }

private:
    std::string _dataFolder;
    std::shared_ptr<IPreferenceStore> _preferences;
};

}  // namespace cv
