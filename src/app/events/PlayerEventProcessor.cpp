/*
 * Routes events by name in two ways: some go straight out as a signal or a service call, while
 * players leaving or entering are queued again as system notifications. Those come back through
 * the event manager and are shown by SystemNotificationEventProcessor, so their effect is not
 * immediate.
 */
#include "app/events/PlayerEventProcessor.h"

#include <any>
#include <vector>

#include "app/host/IApplicationService.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "base/Log.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "platform/compose/Injector.h"
#include "app/signals/SignalOf.h"
#include "service/records/DateTime.h"

namespace cv {

using Names = Model::Events;

PlayerEventProcessor::PlayerEventProcessor(Injector& injector)
    : _domainModel(injector.Get<Model>().get()),
      _playerJoinedSignal(SignalOf<PlayerJoinedSignal>(injector)),
      _playerLeftSignal(SignalOf<PlayerLeftSignal>(injector)),
      _showHelpSignal(SignalOf<ShowHelpDialogSignal>(injector)),
      _learnMoreSignal(SignalOf<LearnMoreSignal>(injector)),
      _eventManager(injector.Get<EventManager>().get()),
      _applicationService(injector.TryGet<IApplicationService>()) {}

// The player is tested inside the branches that read it, not at the top, because the exit, help
// and learn-more events make no use of it and must work when it is null.
bool PlayerEventProcessor::ProcessTyped(const std::shared_ptr<EventOf<std::shared_ptr<Player>>>& e) {
    if (!e) return true;
    const std::string_view name = e->Name();
    const auto& player = e->Args();
    using Code = Model::SystemNotificationCode;
    if (name == Names::PlayerJoined) {
        if (!player) return true;
        Log::Debug("Player Joined, Id: '{0}', ColorId: '{1}'.", player->UniqueId(), player->Color());
        _playerJoinedSignal->Dispatch(player);
    } else if (name == Names::PlayerLeft) {
        if (!player) return true;
        Log::Debug("Player Left, Id: '{0}'.", player->UniqueId());
        // The player is the only parameter, which is all the leaving notice reads.
        _eventManager->Queue(std::make_shared<Names::SystemNotificationEvent>(Code::PlayerLeftGame, std::vector<std::any>{player}));
    } else if (name == Names::PlayerEnteredGame) {
        if (!player) return true;
        Log::Debug("Process event {0} for player {2} ({1})", name, player->Id(), player->DisplayName());
        // The second parameter matters by its presence: the receiver writes the chat line only
        // when there are at least two, and stamps it with its own time.
        _eventManager->Queue(std::make_shared<Names::SystemNotificationEvent>(
            Code::PlayerEnteredGame, std::vector<std::any>{player, DateTime::UtcNow()}));
    } else if (name == Names::ApplicationExit) {
        if (_applicationService) _applicationService->ApplicationExit(false);
        else Log::Error("Application exit requested, but no application service is bound to end it");
    } else if (name == Names::ShowHelp) {
        _showHelpSignal->Dispatch(HelpMode::Defualt);
    } else if (name == Names::LearnMore) {
        _learnMoreSignal->Dispatch();
    }
    return true;
}

}  // namespace cv
