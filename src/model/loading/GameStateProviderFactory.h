#pragma once
#include <memory>

#include "model/loading/GameStateProvider.h"

namespace cv {

class Config;
class Model;

// Makes the game-state provider of a table; the engine side installs a factory of its own
// in Config. The base factory gives every table the default provider.
class GameStateProviderFactory {
public:
    virtual ~GameStateProviderFactory() = default;
    virtual std::shared_ptr<GameStateProvider> Create(const Model& model, const Config& config);
};

}  // namespace cv
