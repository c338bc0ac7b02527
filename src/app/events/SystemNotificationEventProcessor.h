#pragma once
// Turns each system notice of the model ("Model.System.Notification") into what the player
// sees and hears: a toast request to the notification stack (a localization key, a kind and
// its values), a chat line, a system sound, and for a few notices a side effect (closing the
// loading dialog and the main menu, the other players' pointers, the idle timer, the
// turn-based manager, a leaving player's text status). It reaches the toasts by signal only.
//
// Judgements kept here:
//   - The notice's values are untyped: a value of the wrong kind counts as missing and is
//     refused before it is used. A left seat without its player destroys no pointer, and
//     without its seat or player shows no toast (the chat line is still written); a taken
//     seat or a passed turn without a seat or without the seat's player changes nothing.
//   - A code the model does not define is logged as an error and changes nothing.
// Main thread (the event pump).
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/events/EventProcessor.h"
#include "model/events/ModelEvents.h"
#include "service/records/DateTime.h"

namespace cv {

class AfkResetSignal;
class BugreportSentSignal;
class GuiCloseSignal;
class IAudioManager;
class IChatMessanger;
class Injector;
class IPlayerCursors;
class ITurnbasedManager;
class IWindowsManager;
class Model;
class Player;
class Seat;
class ShowNotificationSignal;
enum class GUIElements : int32_t;
enum class NotificationType : int32_t;
enum class SystemSounds : int32_t;

class SystemNotificationEventProcessor : public TypedEventProcessor<Model::SystemNotificationData> {
public:
    explicit SystemNotificationEventProcessor(Injector& injector);

protected:
    bool ProcessTyped(const std::shared_ptr<EventOf<Model::SystemNotificationData>>& e) override;

private:
    using Code = Model::SystemNotificationCode;
    using Parameters = std::vector<std::any>;

    bool PlayerEntered(const Parameters& parameters);
    bool PlayerLeft(const Parameters& parameters);
    bool PlayerLeftSeat(const Parameters& parameters);
    bool PlayerTookSeat(const Parameters& parameters);
    void PlayerKicked(const Parameters& parameters);
    bool TurnPassed(const Parameters& parameters);
    void StepChanged();
    void CloseFirst(GUIElements window);
    // The seat a notice names first and its player; none, logged, when either is missing.
    static std::pair<std::shared_ptr<Seat>, std::shared_ptr<Player>> SeatedPlayer(const Parameters& parameters,
                                                                                  std::string_view notice);

    void Notify(const std::string& key, Code code, NotificationType type, Parameters parameters);
    void Chat(Code code, const Parameters& parameters);
    void Play(SystemSounds sound);

    std::shared_ptr<ShowNotificationSignal> _notificationSignal;
    std::shared_ptr<BugreportSentSignal> _bugreportSentSignal;
    std::shared_ptr<AfkResetSignal> _afkResetSignal;
    std::shared_ptr<GuiCloseSignal> _closeSignal;
    std::shared_ptr<IChatMessanger> _chatMessanger;
    std::shared_ptr<IAudioManager> _audioManager;
    std::shared_ptr<IWindowsManager> _windowsManager;
    // The scene's parts; none before the scene is bound.
    std::shared_ptr<IPlayerCursors> _cursors;
    std::shared_ptr<ITurnbasedManager> _turnbasedManager;
    Model* _domainModel;
    // The local time the notice came in, for the chat lines.
    DateTime _now;
};

}  // namespace cv
