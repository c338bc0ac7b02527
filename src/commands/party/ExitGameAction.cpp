/*
 * Announces that a player wants to leave. The player is checked once, at construction, so Execute
 * can queue the event without another null test.
 */
#include "commands/party/ExitGameAction.h"

#include "base/Errors.h"
#include "model/events/EventManager.h"
#include "base/Log.h"
#include "model/events/ModelEvents.h"

namespace cv {

ExitGameAction::ExitGameAction(std::shared_ptr<Player> player)
    : _player(std::move(player)) {
    if (!_player) throw ArgumentNullException("player");
}

void ExitGameAction::Execute() {
    Log::Debug("Execute ExitGameAction");
    EventManager::Instance().Queue(std::make_shared<Model::Events::ApplicationExitEvent>(_player));
}

}  // namespace cv
