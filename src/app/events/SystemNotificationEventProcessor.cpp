/*
 * Turns a notification code and its loose parameter list into some mix of toast, chat line, sound
 * and scene change. ProcessTyped checks the code, notes the time and either reacts in place or
 * calls a helper that unpacks the parameters by position. Notify, Chat and Play are the common
 * outlets at the end of most paths; the last two do nothing when their service is absent. The
 * order of parameters is thus a contract with whoever queues the event. A false result marks
 * notices that were refused or lacked what they needed.
 */
#include "app/events/SystemNotificationEventProcessor.h"

#include "app/IWindowsManager.h"
#include "app/NotificationData.h"
#include "app/scene/IPlayerCursors.h"
#include "app/scene/ITurnbasedManager.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/DomainSignals.h"
#include "app/signals/SignalOf.h"
#include "base/Log.h"
#include "base/ParameterAs.h"
#include "core/audio/IAudioManager.h"
#include "core/text/IChatMessanger.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/players/Player.h"
#include "model/players/Seat.h"
#include "model/players/TurnControl.h"
#include "model/players/UserTextStatus.h"
#include "platform/compose/Injector.h"

namespace cv {

// The signals and the model are fetched as required parts, while the services in between are
// optional and tested before use.
SystemNotificationEventProcessor::SystemNotificationEventProcessor(Injector& injector)
    : _notificationSignal(SignalOf<ShowNotificationSignal>(injector)),
      _bugreportSentSignal(SignalOf<BugreportSentSignal>(injector)),
      _afkResetSignal(SignalOf<AfkResetSignal>(injector)),
      _closeSignal(SignalOf<GuiCloseSignal>(injector)),
      _chatMessanger(injector.TryGet<IChatMessanger>()),
      _audioManager(injector.TryGet<IAudioManager>()),
      _windowsManager(injector.TryGet<IWindowsManager>()),
      _cursors(injector.TryGet<IPlayerCursors>()),
      _turnbasedManager(injector.TryGet<ITurnbasedManager>()),
      _domainModel(injector.Get<Model>().get()) {}

bool SystemNotificationEventProcessor::ProcessTyped(const std::shared_ptr<EventOf<Model::SystemNotificationData>>& e) {
    if (!e) return false;
    const Code code = e->Args().Code;
    const Parameters& parameters = e->Args().Parameters;
    Log::Debug("SystemNotification event {0}.", code);
    // Taken once per notice, before the switch, because the helpers put this value into their chat
    // lines. It is local time, while the clock is read in UTC.
    _now = DateTime::UtcNow().ToLocalTime();
    const auto number = static_cast<int32_t>(code);
    // An enum can hold a number outside its named values, so the range is tested before the
    // switch. The test relies on CameraUnlocked being the highest code: a code added after it
    // would be refused here until this bound is moved.
    if (number < 0 || number > static_cast<int32_t>(Code::CameraUnlocked)) {
        Log::Error("Unknown system notification code {0}", number);
        return false;
    }
    switch (code) {
        case Code::SetupSaved: Notify("notification_setup_saved", code, NotificationType::Default, parameters); break;
        case Code::SetupSavedAndPublished:
            Notify("notification_setup_saved_and_published", code, NotificationType::Good, parameters);
            break;
        case Code::SetupSaveFailed: Notify("notification_setup_save_failed", code, NotificationType::Bad, parameters); break;
        case Code::CameraSaved:
            Play(SystemSounds::save_camera);
            Notify("notification_camera_saved", code, NotificationType::Good, parameters);
            break;
        case Code::CameraSaveFailed: Notify("notification_camera_save_failed", code, NotificationType::Bad, parameters); break;
        case Code::PlayerCameraSaved:
            Play(SystemSounds::save_camera);
            Notify("notification_player_camera_saved", code, NotificationType::Good, parameters);
            break;
        case Code::PlayerEnteredGame: return PlayerEntered(parameters);
        case Code::PlayerLeftGame: return PlayerLeft(parameters);
        case Code::PlayerLeftSeat: return PlayerLeftSeat(parameters);
        case Code::PlayerTookSeat: return PlayerTookSeat(parameters);
        case Code::PlayerKicked: PlayerKicked(parameters); break;
        case Code::HostTransfered:
            Play(SystemSounds::player_promote);
            Chat(code, parameters);
            break;
        case Code::PlayerChangedColor:
        case Code::GamePaused:
        case Code::GameResumed: Chat(code, parameters); break;
        case Code::GameStarted:
            Play(SystemSounds::game_start);
            Chat(code, parameters);
            break;
        case Code::GameRestarted:
            Play(SystemSounds::game_finish);
            Chat(code, parameters);
            break;
        case Code::GameChanged:
            // Windows left from the previous game are closed before the sound and the chat line,
            // the loading dialog first.
            CloseFirst(GUIElements::DialogLoading);
            CloseFirst(GUIElements::GameMainMenuPanel);
            Play(SystemSounds::game_finish);
            Chat(code, parameters);
            break;
        case Code::ExceededRandomElementsNumber:
            Notify("notification_exceeded_randomelements_number", code, NotificationType::Bad, parameters);
            break;
        case Code::ErrorAddingAsElementIsPublishing:
            Notify("notification_error_adding_element_publishing", code, NotificationType::Bad, parameters);
            break;
        case Code::BugreportSent: _bugreportSentSignal->Dispatch(); break;
        case Code::TurnPassedToPlayer: return TurnPassed(parameters);
        case Code::TurnbasedModeChanged: StepChanged(); break;
        case Code::PhotonClientProxyRequested: Log::Debug("PhotonClientProxyRequested"); break;
        // The two camera lock codes pass the range test but have no reaction here, so they are
        // reported as not handled.
        case Code::CameraLocked:
        case Code::CameraUnlocked: return false;
    }
    return true;
}

// Reads the seat from position 0 and takes the player from the seat itself. A player in the result
// implies a seat as well, so callers need to test only the player. An empty seat returns the seat
// with a null player.
std::pair<std::shared_ptr<Seat>, std::shared_ptr<Player>> SystemNotificationEventProcessor::SeatedPlayer(
    const Parameters& parameters, std::string_view notice) {
    auto seat = ParameterAs<Seat>(parameters, 0);
    if (!seat) {
        Log::Error("{0} notification needs a seat", notice);
        return {};
    }
    auto player = seat->Player();
    if (!player) Log::Error("{0} notification: seat {1} has no player", notice, seat->Color());
    return {seat, player};
}

bool SystemNotificationEventProcessor::PlayerEntered(const Parameters& parameters) {
    auto player = ParameterAs<Player>(parameters, 0);
    if (!player) return false;
    // The chat line depends on the number of parameters, not on the second one's value. With a
    // player and a time there is a line; with a player alone there is none.
    if (parameters.size() >= 2) Chat(Code::PlayerEnteredGame, {player, _now});
    // A player without a seat gets no sound or toast, so someone who only watches appears in the
    // chat at most.
    if (player->Seat()) {
        Play(SystemSounds::player_comes);
        Notify("notification_player_entered", Code::PlayerEnteredGame, NotificationType::Default, {player->DisplayName()});
    }
    return true;
}

bool SystemNotificationEventProcessor::PlayerLeft(const Parameters& parameters) {
    auto player = ParameterAs<Player>(parameters, 0);
    // Written before the tests below, so a leaving player without a seat still gets a chat line
    // although the method then returns false.
    Chat(Code::PlayerLeftGame, {player});
    if (!player || !player->Seat()) return false;
    const auto& local = _domainModel->CurrentPlayer();
    // Only the master's client clears the text status of the seat left behind; the others leave it
    // alone.
    if (local && local->IsMaster())
        if (const auto& status = player->Seat()->UserTextStatus()) status->Set(nullptr);
    Play(SystemSounds::player_out);
    Notify("notification_player_left_game", Code::PlayerLeftGame, NotificationType::Default, {player->DisplayName()});
    return true;
}

bool SystemNotificationEventProcessor::PlayerLeftSeat(const Parameters& parameters) {
    // In hot-seat play, changes of seat are accepted without any toast, chat line or pointer
    // change. PlayerTookSeat has the same rule.
    if (Config::Instance().PlayMode() == PlayMode::HotSeat) return true;
    if (parameters.size() < 2) {
        Log::Error("Not enough parameters for PlayerLeftSeat notification");
        return true;
    }
    // Seat and player come as separate parameters here, while the took-seat notice reads the
    // player from the seat.
    auto seat = ParameterAs<Seat>(parameters, 0);
    auto player = ParameterAs<Player>(parameters, 1);
    if (!seat || !player) Log::Error("PlayerLeftSeat notification without its seat or player: shown in the chat only");
    // Needs only the player, so the pointer is removed even when the seat is missing. It is the
    // counterpart of CreateForPlayer in PlayerTookSeat.
    if (player && _cursors) _cursors->DestroyForPlayer(player);
    const auto& local = _domainModel->CurrentPlayer();
    // The local player gets no toast for leaving a seat. When there is no local player, everyone
    // else's leaving is still shown.
    if (seat && player && (!local || local->Id() != player->Id()))
        Notify("notification_player_left_seat", Code::PlayerLeftSeat, NotificationType::Default,
               {player->DisplayName(), seat->Color()});
    Chat(Code::PlayerLeftSeat, {player, seat, _now});
    return true;
}

bool SystemNotificationEventProcessor::PlayerTookSeat(const Parameters& parameters) {
    if (Config::Instance().PlayMode() == PlayMode::HotSeat) return true;
    auto [seat, player] = SeatedPlayer(parameters, "PlayerTookSeat");
    if (!player) return false;
    Chat(Code::PlayerTookSeat, {player, seat, _now});
    if (_cursors) _cursors->CreateForPlayer(player, seat);
    const auto& local = _domainModel->CurrentPlayer();
    const bool own = local && local->Id() == player->Id();
    // The wording and the type follow from whose seat it is. If the local id is 7 and player 7
    // sits down, the toast is "notification_seat_taken" of type Good; for player 8 it is
    // "notification_player_took_seat" of type Default.
    Notify(own ? "notification_seat_taken" : "notification_player_took_seat", Code::PlayerTookSeat,
           own ? NotificationType::Good : NotificationType::Default, {player->DisplayName(), seat->Color()});
    return true;
}

void SystemNotificationEventProcessor::PlayerKicked(const Parameters& parameters) {
    auto player = ParameterAs<Player>(parameters, 0);
    if (player) {
        Notify("notification_player_kicked", Code::PlayerKicked, NotificationType::Default, {player->DisplayName()});
        const auto& local = _domainModel->CurrentPlayer();
        if (local && local->Id() == player->Id()) {
            // Sent only on the client of the player who was kicked; the others just see the
            // notice.
            _afkResetSignal->Dispatch();
            Log::Debug("kickedPlayer.Id == DomainModel.CurrentPlayer.Id");
        }
    }
    // The chat line and the sound come even when the player parameter is missing; only the toast
    // needs a name.
    Chat(Code::PlayerKicked, {player, _now});
    Play(SystemSounds::player_kick);
}

// Plays no sound. The toast is built directly instead of through Notify, because it also carries
// the player and whether that player is the local one.
bool SystemNotificationEventProcessor::TurnPassed(const Parameters& parameters) {
    auto [seat, player] = SeatedPlayer(parameters, "TurnPassedToPlayer");
    if (!player) return false;
    Chat(Code::TurnPassedToPlayer, {player, seat});
    const auto& local = _domainModel->CurrentPlayer();
    const bool own = local && local->Id() == player->Id();
    // Another player's toast names its own format: the key is the text.
    _notificationSignal->Dispatch(std::make_shared<NotificationData>(
        own ? "notification_turnbased_your_turn" : "{0}`s turn", Code::TurnPassedToPlayer, player, player == local,
        Parameters{player->DisplayName(), seat->Color()}));
    return true;
}

void SystemNotificationEventProcessor::StepChanged() {
    const auto& turns = _domainModel->TurnControl();
    const auto step = turns ? turns->CurrentStep() : nullptr;
    // Without turn control or a current step there is no name to show, so the notice is dropped,
    // though the caller still counts it as handled.
    if (!step) return;
    Notify("notification_turnbased_mode_change", Code::TurnbasedModeChanged, NotificationType::Good, {step->Name});
    if (_turnbasedManager) _turnbasedManager->HandleSwitchStepNotification();
}

// Closes at most one window of the given kind, the first in the list of open ones. If none is
// open, nothing is sent.
void SystemNotificationEventProcessor::CloseFirst(GUIElements window) {
    if (!_windowsManager) return;
    auto open = _windowsManager->GetOpened(window);
    if (!open.empty()) _closeSignal->Dispatch(open.front());
}

// The parameters are taken by value and moved into the notification, so callers can pass a
// temporary list or keep their own unchanged.
void SystemNotificationEventProcessor::Notify(const std::string& key, Code code, NotificationType type, Parameters parameters) {
    _notificationSignal->Dispatch(std::make_shared<NotificationData>(key, code, type, std::move(parameters)));
}

void SystemNotificationEventProcessor::Chat(Code code, const Parameters& parameters) {
    if (_chatMessanger) _chatMessanger->ProcessSystemNotification(code, parameters);
}

void SystemNotificationEventProcessor::Play(SystemSounds sound) {
    if (_audioManager) _audioManager->PlaySystemSound(sound);
}

}  // namespace cv
