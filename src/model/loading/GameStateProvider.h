#pragma once
#include <memory>

#include "model/loading/LocalSaveState.h"

namespace cv {

class IJsonConverter;

// The source of a table's locally saved state. A new provider is made for every model load.
class GameStateProvider {
public:
    virtual ~GameStateProvider() = default;
    // The state saved at this moment, or null when there is none.
    virtual std::shared_ptr<LocalSaveState> GetState() = 0;
    // Releases what the provider holds; nothing the core relies on.
    virtual void Dispose() = 0;

protected:
    // The configured JSON converter, for providers that read or write saves.
    std::shared_ptr<IJsonConverter> Converter() const;
};

// The provider of every table that is not played from a local save.
class DefaultGameStateProvider : public GameStateProvider {
public:
    std::shared_ptr<LocalSaveState> GetState() override { return nullptr; }
    void Dispose() override {}
};

// A provider that never has a save.
class NosaveGameStateProvider : public GameStateProvider {
public:
    std::shared_ptr<LocalSaveState> GetState() override { return nullptr; }
    void Dispose() override {}
};

}  // namespace cv
