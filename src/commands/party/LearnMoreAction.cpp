/*
 * Queues a request for more information on behalf of a player. A missing player is refused at
 * construction, so Execute needs no check of its own.
 */
#include "commands/party/LearnMoreAction.h"

#include "base/Errors.h"
#include "model/events/EventManager.h"
#include "base/Log.h"
#include "model/events/ModelEvents.h"

namespace cv {

LearnMoreAction::LearnMoreAction(std::shared_ptr<Player> player)
    : _player(std::move(player)) {
    if (!_player) throw ArgumentNullException("player");
}

void LearnMoreAction::Execute() {
    Log::Debug("Execute LearnMoreAction");
    EventManager::Instance().Queue(std::make_shared<Model::Events::LearnMoreEvent>(_player));
}

}  // namespace cv
