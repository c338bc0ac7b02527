#pragma once
#include <memory>
#include <string>

#include "model/GameStateProviderFactory.h"

namespace cv {

// The application's state-provider factory: a table played on one device (hot-seat or solo)
// in the modes Game, Demo or DemoGame gets a local save file in `dataFolder`; every other
// table gets the default provider.
class EngineGameStateProviderFactory : public GameStateProviderFactory {
public:
    explicit EngineGameStateProviderFactory(std::string dataFolder) : _dataFolder(std::move(dataFolder)) {}

    std::shared_ptr<GameStateProvider> Create(const Model& model, const Config& config) override;

    const std::string& DataFolder() const { return _dataFolder; }

private:
    std::string _dataFolder;
};

}  // namespace cv
