#include "platform/compose/Command.h"

namespace cv {

void Command::Retain() {
    if (_state == CommandState::Running) _state = CommandState::Retained;
}

void Command::Release() { End(CommandState::Released); }

void Command::Fail() { End(CommandState::Failed); }

void Command::RetainForLife() {
    if (_state == CommandState::Running || _state == CommandState::Retained) End(CommandState::RetainedForLife);
}

void Command::End(CommandState state) {
    // A command ends once; a late Release of a failed command changes nothing.
    if (_state != CommandState::Running && _state != CommandState::Retained) return;
    _state = state;
    // The run lets go of this command when it ends; keep it alive until this call returns.
    auto self = weak_from_this().lock();
    if (auto run = _run.lock()) run->CommandEnded(*this);
}

}  // namespace cv
