/*
 * Turns a help request into a queued ShowHelpEvent; the player is checked once, in the
 * constructor, so Execute can pass it on without a test.
 */
#include "commands/party/ShowHelpAction.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "model/events/EventManager.h"
#include "model/events/ModelEvents.h"

namespace cv {

ShowHelpAction::ShowHelpAction(std::shared_ptr<Player> player) : _player(std::move(player)) {
    if (!_player) throw ArgumentNullException("player");
}

void ShowHelpAction::Execute() {
    Log::Debug("Execute ShowHelpAction");
    EventManager::Instance().Queue(std::make_shared<Model::Events::ShowHelpEvent>(_player));
}

}  // namespace cv
