#pragma once
// The run step of the preview: it applies the skybox, configures the table (the preview's
// sequence has no table step of its own), follows joins and leaves, and starts the model;
// the current player's first join shows the local cursor and starts the scene. A preview is
// built once: an emptied or reloaded model changes nothing here. It stays for the
// application's life.
#include <memory>

#include "game/modes/SceneRunCommand.h"

namespace cv {

class RunPreviewModeCommand : public SceneRunCommand {
public:
    using SceneRunCommand::SceneRunCommand;
    void Execute();

    void HandleOnPlayerJoined(const std::shared_ptr<Player>& player);
    void HandleOnPlayerLeft(const std::shared_ptr<Player>& player);

private:
    std::shared_ptr<ISceneUtil> _sceneUtil;
};

}  // namespace cv
