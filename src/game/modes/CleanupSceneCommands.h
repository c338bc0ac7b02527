#pragma once
// The last commands of the client modes' scene sequences: they mark the end of the scene
// build in the log and change nothing (the scene and its controllers stay as the run command
// left them). The game one serves Game, Demo and DemoGame.
#include "platform/compose/Command.h"

namespace cv {

class CleanupGameSceneCommand : public Command {
public:
    void Execute();
};

class CleanupPreviewSceneCommand : public Command {
public:
    void Execute();
};

class CleanupSetupSceneCommand : public Command {
public:
    void Execute();
};

}  // namespace cv
