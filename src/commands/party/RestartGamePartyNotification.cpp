/*
 * Carries a restart request to the room's master and keeps the guard window that limits how often
 * one is served. Notify sends the request; Handle checks the sender and then either runs
 * RestartGamePartyAction on the master or reloads the table for a sender without a seat. That
 * action opens the window through StartProcessTimer, and both it and Handle ask InProcess before
 * restarting. The flag is shared with the timer's thread, which clears it when the window ends.
 */
#include "commands/party/RestartGamePartyNotification.h"

#include <any>
#include <chrono>
#include <vector>

#include "base/Log.h"
#include "base/OneShotTimer.h"
#include "commands/frame/NotificationParameters.h"
#include "commands/frame/NotificationValues.h"
#include "commands/frame/ParameterCode.h"
#include "commands/party/RestartGamePartyAction.h"
#include "commands/frame/SenderPolicy.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/players/Player.h"
#include "service/records/DateTime.h"
#include "service/connection/RoomTable.h"

namespace cv {

namespace {
constexpr auto kCode = NotificationCode::RestartGame;

void QueueGameChanged(const std::shared_ptr<Player>& player, DateTime time) {
    EventManager::Instance().Queue(std::make_shared<Model::Events::SystemNotificationEvent>(
        Model::SystemNotificationCode::GameChanged, std::vector<std::any>{player, time}));
}
}  // namespace

const std::shared_ptr<RestartGamePartyNotification>& RestartGamePartyNotification::Instance() {
    static const auto instance = std::make_shared<RestartGamePartyNotification>();
    return instance;
}

RestartGamePartyNotification::RestartGamePartyNotification() : _timer(std::make_shared<OneShotTimer>()) {}

RestartGamePartyNotification::~RestartGamePartyNotification() { Shutdown(); }

void RestartGamePartyNotification::SetTimer(std::shared_ptr<IOneShotTimer> timer) {
    // Null is turned away here because the other methods use _timer without a test.
    if (!timer) return;
    _timer->Stop();
    _timer = std::move(timer);
}

void RestartGamePartyNotification::Shutdown() {
    _timer->Stop();
    _inProcess = false;
}

void RestartGamePartyNotification::StartProcessTimer() {
    Log::Debug("RestartGamePartyNotification StartProcessTimer");
    // Stopped first, so that the end of an earlier window cannot close this one.
    _timer->Stop();
    // Set before the timer starts: were it set afterwards, a callback that fired at once could
    // clear the flag first and leave the window open with nothing to close it.
    _inProcess = true;
    _timer->Start(std::chrono::milliseconds(kGuardWindowMs), [this] {
        Log::Debug("RestartGamePartyNotification OnTimedEvent");
        _inProcess = false;
    });
}

void RestartGamePartyNotification::Notify(Model* model) {
    if (!model || !model->Connection()) return;
    // The ticks sent are the sender's wall clock: 12:00 UTC on a client at UTC+2 goes out as
    // 14:00, and Handle tags the value Local to match.
    const DateTime now = DateTime::UtcNow().ToLocalTime();
    const int32_t playerId = NotificationValues::CurrentPlayerId(model);
    NotificationValues::Send(model, kCode,
                             RoomTable{{ParameterCode::Timestamp, RoomValue(now.Ticks)},
                                       {ParameterCode::Player, RoomValue(playerId)}},
                             true, false);
    if (model->Mode() == ModelMode::Game) QueueGameChanged(model->CurrentPlayer(), now);
}

void RestartGamePartyNotification::Handle(Model* model, const std::shared_ptr<Player>& sender, const RoomTable* data) {
    if (!model || !model->ContentId()) return;
    const NotificationParameters p(kCode, data);
    const DateTime time(p.Required<int64_t>(ParameterCode::Timestamp), DateTimeKind::Local);
    // The player id in the data must belong to the player the message came from, so one client
    // cannot ask in another's name.
    if (!SenderPolicy::IsSender(kCode, sender.get(), p.Integer(ParameterCode::Player))) return;
    // It makes the master start the party over, or every client load its table again: only
    // who may restart the party asks for it (at a demo, which offers the restart to its
    // players, any seated player).
    const bool mayRestart = model->Mode() == ModelMode::Demo ? SenderPolicy::FromSeatedOrHost(kCode, model, sender.get())
                                                             : SenderPolicy::FromPartyManager(kCode, model, sender.get());
    if (!mayRestart) return;
    if (model->Mode() == ModelMode::Game) QueueGameChanged(sender, time);
    // A seated sender's request ends in this branch on all receivers: the master may restart, the
    // others do nothing and wait for the master's own messages.
    if (sender->Seat()) {
        auto current = model->CurrentPlayer();
        // The master test also stops an echo, since Execute on any other client would send the
        // request out again. With the 3000 ms window, a second request 1 s after a restart began
        // is dropped, while one after 4 s starts the party over again.
        if (current && current->IsMaster() && !InProcess())
            RestartGamePartyAction(model, *model->ContentId()).Execute();
        return;
    }
    // Nobody restarts for a player without a seat: its request only fetches the table afresh.
    model->ReloadCurrentTable();
}

}  // namespace cv
