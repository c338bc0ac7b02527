#pragma once
// The model event that announces a changed game connection state.
#include <memory>

#include "model/Event.h"

namespace cv {

class GameConnection;

// "GameConnection.State.Changed" with the connection as its argument.
std::shared_ptr<Event> MakeStateChangedEvent(std::shared_ptr<GameConnection> connection);

}  // namespace cv
