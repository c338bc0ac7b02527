#pragma once
// The start-up step that fills the audio manager's alias registry: each alias (a model
// event's name or a sound event's name) with the sound it plays and its least repeat time.
#include <memory>

#include "platform/compose/Command.h"

namespace cv {

class IAudioManager;
class Injector;

class RegisterSoundsCommand : public Command {
public:
    explicit RegisterSoundsCommand(Injector& injector);
    void Execute();

private:
    std::shared_ptr<IAudioManager> _audioManager;
};

}  // namespace cv
