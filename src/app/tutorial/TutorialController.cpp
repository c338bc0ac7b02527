/*
 * Decides which tutorial window opens next and keeps three lists: the windows open now, the
 * entries dismissed since Init and the entries ignored across runs. Signals and seat notices
 * arrive in the Handle methods, which close a window, ask NextStep for a successor and pass it to
 * Show; after a pause, SetStep opens it or skips past it. The flags _switchDir and _dir carry a
 * forward or backward request from HandleSwitch to NextStep. The controller must be owned by a
 * shared_ptr before Init, because the paused routine reaches it through a weak pointer.
 */
#include "app/tutorial/TutorialController.h"

#include <algorithm>

#include "app/HelpRequests.h"
#include "app/signals/ApplicationSignals.h"
#include "app/signals/SignalOf.h"
#include "app/tutorial/ITutorialAnchors.h"
#include "base/Log.h"
#include "core/IRoutineRunner.h"
#include "core/audio/IAudioManager.h"
#include "core/settings/ILocalSettingsProvider.h"
#include "model/Config.h"
#include "model/Model.h"
#include "model/ModelInfo.h"
#include "model/events/EventManager.h"
#include "model/players/Game.h"
#include "model/players/GameParty.h"
#include "model/players/Player.h"
#include "platform/compose/Injector.h"
#include "service/json/IJsonConverter.h"
#include "service/json/JsonRecord.h"

namespace cv {

namespace {
constexpr float kClosePause = 1.0f;
constexpr float kSwitchPause = 0.15f;
constexpr float kWelcomePause = 2.0f;
constexpr float kDemoPause = 1.0f;

template <class T>
bool Contains(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

const std::vector<TutorialType>& TutorialController::Sequence() {
    static const std::vector<TutorialType> sequence = {
        TutorialType::Tutorial1, TutorialType::Tutorial2, TutorialType::Tutorial3, TutorialType::Tutorial4,
        TutorialType::Tutorial5, TutorialType::Tutorial6, TutorialType::Tutorial7, TutorialType::Tutorial8,
    };
    return sequence;
}

// Another player's seat and the game's start are turned into two signals, which Init both connects
// to HandleTakeSeat. A null event gives false; every other one gives true, even when it raises no
// signal.
bool TutorialController::SeatProcessor::ProcessTyped(const std::shared_ptr<EventOf<Model::SystemNotificationData>>& e) {
    if (!e) return false;
    using Code = Model::SystemNotificationCode;
    if (e->Args().Code == Code::PlayerTookSeat && e->InitiatedBy() != _model->CurrentPlayer()) OnTakeSeat.Dispatch();
    else if (e->Args().Code == Code::GameStarted) OnGameStart.Dispatch();
    return true;
}

TutorialController::TutorialController(Injector& injector)
    : _routineRunner(injector.Get<IRoutineRunner>()),
      _showHelpSignal(SignalOf<ShowElementHelpSignal>(injector)),
      _onCloseTutorial(SignalOf<CloseTutorialSignal>(injector)),
      _onSwitchTutorial(SignalOf<SwitchTutorialSignal>(injector)),
      _onSwitchTutorialCheckbox(SignalOf<SwitchTutorialCheckboxSignal>(injector)),
      _onTutorialTrigger(SignalOf<TutorialTriggerSignal>(injector)),
      _closeCurrentTutorialSignal(SignalOf<CloseCurrentTutorialSignal>(injector)),
      _tutorialHideSignal(SignalOf<TutorialHideSignal>(injector)),
      _showHandHighlightTutorialSignal(SignalOf<ShowHandHighlightTutorialSignal>(injector)),
      _restartTutorialSignal(SignalOf<RestartTutorialSignal>(injector)),
      _settings(injector.TryGet<ILocalSettingsProvider>()),
      _json(injector.TryGet<IJsonConverter>()),
      _domainModel(injector.Get<Model>().get()),
      _modelEvents(injector.Get<EventManager>().get()),
      _audioManager(injector.TryGet<IAudioManager>()),
      _anchors(injector.TryGet<ITutorialAnchors>()) {
    // The process-wide configuration supplies the converter when the injector has none. If that is
    // null too, the ignore list is neither read nor written.
    if (!_json) _json = Config::Instance().JsonConverter();
}

TutorialController::~TutorialController() { Dispose(); }

bool TutorialController::IsNumbered(TutorialType type) {
    // TutorialWindow counts as numbered because it stands for the whole group in the ignore and
    // shown lists.
    return type == TutorialType::TutorialWindow || Contains(Sequence(), type);
}

TutorialType TutorialController::KeyOf(TutorialType type) { return IsNumbered(type) ? TutorialType::TutorialWindow : type; }

void TutorialController::Init() {
    // A second Init starts over rather than hearing every signal twice.
    Dispose();
    // Must precede StartTutorial, so that the list is in place when SetStep checks the first
    // window.
    LoadIgnoreList();
    // Dismissals made by closing a window last only until the next Init; those made with the
    // checkbox come back from the settings.
    _shown.clear();
    _tutorialWindows.clear();
    _seatEvents = std::make_shared<SeatProcessor>(_domainModel);
    _modelEvents->Subscribe(_seatEvents, Model::Events::SystemNotificationRaised);
    // The controller is the container's single object: the signals and the seat processor it
    // owns never outlive it, and Dispose removes every listener.
    const auto hook = [this](SignalBase& signal, ListenerId id) { _listeners.emplace_back(&signal, id); };
    hook(_seatEvents->OnTakeSeat, _seatEvents->OnTakeSeat.AddListener([this] { HandleTakeSeat(); }));
    hook(_seatEvents->OnGameStart, _seatEvents->OnGameStart.AddListener([this] { HandleTakeSeat(); }));
    hook(*_onCloseTutorial, _onCloseTutorial->AddListener([this](TutorialType type) { HandleClose(type); }));
    hook(*_onSwitchTutorial,
         _onSwitchTutorial->AddListener([this](TutorialType type, bool forward) { HandleSwitch(type, forward); }));
    hook(*_onSwitchTutorialCheckbox, _onSwitchTutorialCheckbox->AddListener(
                                         [this](TutorialType type, bool ignore) { HandleCheckbox(type, ignore); }));
    hook(*_onTutorialTrigger, _onTutorialTrigger->AddListener([this](TutorialType type) { HandleTrigger(type); }));
    hook(*_restartTutorialSignal, _restartTutorialSignal->AddListener([this] { RestartTutorial(); }));
    StartTutorial();
}

void TutorialController::Dispose() {
    // The stored pairs hold raw pointers, two of them to signals inside _seatEvents, so the
    // listeners have to be removed before that object is reset. On a controller that is not
    // initialised, both steps do nothing.
    for (const auto& [signal, id] : _listeners) signal->RemoveListener(id);
    _listeners.clear();
    if (_seatEvents) _modelEvents->Unsubscribe(_seatEvents);
    _seatEvents.reset();
}

void TutorialController::StartTutorial() {
    // The first window goes straight to Show without asking NextStep, so it needs neither a seat
    // nor a running party. Other modes start nothing.
    switch (_domainModel->Mode()) {
        case ModelMode::Game:
        case ModelMode::DemoGame: Show(TutorialType::Welcome, kWelcomePause); break;
        case ModelMode::Demo: Show(TutorialType::Tutorial1, kDemoPause); break;
        default: break;
    }
}

void TutorialController::RestartTutorial() {
    // Only CloseAll sets the flag, so a restart while the tutorial is running is ignored. The
    // shown list is kept, so numbered steps closed earlier stay dismissed after a restart.
    if (!isTutprialClosed) return;
    isTutprialClosed = false;
    StartTutorial();
}

void TutorialController::CloseAll() {
    isTutprialClosed = true;
    // RemoveWindow erases from _tutorialWindows, so the loop walks a copy.
    const auto open = _tutorialWindows;
    for (TutorialType type : open) {
        _closeCurrentTutorialSignal->Dispatch(type);
        RemoveWindow(type);
    }
}

// Static, with a weak pointer, so that a pending pause neither keeps the controller alive nor
// touches it after its destruction; in that case the step is dropped.
Routine TutorialController::ShowAfterPause(std::weak_ptr<TutorialController> self, TutorialType type, float pause) {
    co_yield Wait::Seconds(pause);
    if (auto controller = self.lock()) controller->SetStep(type);
}

void TutorialController::Show(TutorialType type, float pause) {
    if (type == TutorialType::None) return;
    _routineRunner->StartCoroutine(ShowAfterPause(weak_from_this(), type, pause));
}

void TutorialController::SetStep(TutorialType type) {
    const TutorialType key = KeyOf(type);
    // For example, with TutorialWindow ignored outside the Demo mode, a forward switch from
    // Tutorial2 passes Tutorial3 to Tutorial8 one after another, a second apart, without opening
    // one, until NextStep returns None.
    if (Contains(_ignore, key) || Contains(_shown, key)) {
        // The change flags stay: a step change walks on past every dismissed step.
        CloseWithPause(type, kClosePause);
        return;
    }
    if (type != TutorialType::Uninitialized && type != TutorialType::None) {
        // Only the window opened last is compared. Welcome is not numbered, so Tutorial1 may open
        // while Welcome is still the last entry.
        const TutorialType last = _tutorialWindows.empty() ? TutorialType::None : _tutorialWindows.back();
        // A numbered step never opens over another numbered step.
        if (!IsNumbered(type) || !IsNumbered(last)) {
            // Keeps a window that is shown again from being listed twice; the help signal is still
            // sent.
            if (!IsOpen(type)) _tutorialWindows.push_back(type);
            if (type == TutorialType::Tutorial5) _showHandHighlightTutorialSignal->Dispatch();
            std::weak_ptr<Widget> anchor = _anchors ? _anchors->AnchorOf(type) : std::weak_ptr<Widget>();
            _showHelpSignal->Dispatch(std::make_shared<TutorialRequest>(anchor, type, true));
        }
    }
    // The switch request is used up here, even when no window was opened. Otherwise a later close
    // would move to a neighbouring step as if the player had asked for it.
    _switchDir = false;
    _dir = true;
}

// With a switch pending and a numbered step given, the result is its neighbour in the sequence; in
// all other cases it is Tutorial1 or None. Without a party in play it is always None, which Show
// ignores.
TutorialType TutorialController::NextStep(TutorialType type) {
    const auto& game = _domainModel->CurrentGame();
    if (!game || !game->CurrentParty() || game->CurrentParty()->Status() != GamePartyStatus::Playing)
        return TutorialType::None;
    const auto& sequence = Sequence();
    const auto at = std::find(sequence.begin(), sequence.end(), type);
    if (_switchDir && at != sequence.end()) {
        const int32_t last = static_cast<int32_t>(sequence.size()) - 1;
        const int32_t step = _dir ? 1 : -1;
        int32_t target = static_cast<int32_t>(at - sequence.begin()) + step;
        // In the Demo mode, reaching Tutorial7 ends the walk. HandleClose marks the numbered group
        // as shown and clears the switch flags, so although Tutorial7 is still returned below,
        // SetStep finds it dismissed and nothing follows it.
        if (target >= 0 && target <= last && _domainModel->Mode() == ModelMode::Demo &&
            sequence[target] == TutorialType::Tutorial7)
            HandleClose(type);
        if (target < 0) return TutorialType::None;
        // A missing setup counts as one without hands.
        const bool allowHand = _domainModel->Setup() && _domainModel->Setup()->AllowHand;
        if (target <= last && !allowHand && sequence[target] == TutorialType::Tutorial5) {
            // Steps once more in the same direction: forward from Tutorial4 the index goes from 4
            // to 5, giving Tutorial6; backward from Tutorial6 it goes from 4 to 3, giving
            // Tutorial4.
            target += step;
            if (target < 0) return TutorialType::None;
        }
        return target <= last ? sequence[target] : TutorialType::None;
    }
    // The way in from Welcome: the local player must be seated, and the numbered group must not
    // have been dismissed since Init.
    const auto& player = _domainModel->CurrentPlayer();
    if (!player || !player->Seat()) return TutorialType::None;
    return Contains(_shown, TutorialType::TutorialWindow) ? TutorialType::None : TutorialType::Tutorial1;
}

void TutorialController::CloseWithPause(TutorialType type, float pause) {
    _closeCurrentTutorialSignal->Dispatch(type);
    RemoveWindow(type);
    const TutorialType next = NextStep(type);
    // NextStep can return the step just closed: an ignored Tutorial1 leads to Tutorial1 again
    // while the group is not in the shown list. Without this test it would be scheduled anew every
    // second.
    if (next != type) Show(next, pause);
}

void TutorialController::RemoveWindow(TutorialType type) { std::erase(_tutorialWindows, type); }

bool TutorialController::IsOpen(TutorialType type) const { return Contains(_tutorialWindows, type); }

void TutorialController::HandleTakeSeat() {
    const ModelMode mode = _domainModel->Mode();
    if (mode != ModelMode::Game && mode != ModelMode::Demo && mode != ModelMode::DemoGame) return;
    Log::Info(">>>>>>>>>>>>>>>>>>> Handle Take seat");
    // Welcome is not in the sequence, so NextStep goes on to Tutorial1 once the local player is
    // seated and the party is in play.
    CloseWithPause(TutorialType::Welcome, kClosePause);
}

void TutorialController::HandleClose(TutorialType type) {
    if (_audioManager) _audioManager->PlaySystemSound(SystemSounds::Click);
    // Closing one numbered step dismisses the whole group, so NextStep finds no successor. Closing
    // Welcome records only Welcome, and Tutorial1 can still follow.
    if (IsNumbered(type)) _shown.push_back(TutorialType::TutorialWindow);
    _shown.push_back(type);
    _switchDir = false;
    _dir = true;
    CloseWithPause(type, kClosePause);
}

void TutorialController::HandleSwitch(TutorialType type, bool forward) {
    if (_audioManager) _audioManager->PlaySystemSound(SystemSounds::Click);
    _dir = forward;
    _switchDir = true;
    // NextStep reads the two flags, so they are set first. The old window leaves the list below
    // while the new step is still pausing; were it still listed, SetStep would refuse to open one
    // numbered step over another.
    Show(NextStep(type), kSwitchPause);
    _closeCurrentTutorialSignal->Dispatch(type);
    RemoveWindow(type);
}

void TutorialController::HandleCheckbox(TutorialType type, bool ignore) {
    const TutorialType key = KeyOf(type);
    if (ignore) {
        // Ticking the box on any numbered step stores TutorialWindow, so it applies to all eight.
        // The open window stays until it is closed or switched.
        _ignore.push_back(key);
    } else if (auto at = std::find(_ignore.begin(), _ignore.end(), key); at != _ignore.end()) {
        _ignore.erase(at);
    }
    SaveIgnoreList();
}

void TutorialController::HandleTrigger(TutorialType type) {
    // These two values address all open windows instead of naming a step: TutorialWindow sends
    // visible as true, None sends it as false. The list is copied so that a listener closing a
    // window does not disturb the loop.
    if (type == TutorialType::TutorialWindow || type == TutorialType::None) {
        const bool visible = type == TutorialType::TutorialWindow;
        const auto open = _tutorialWindows;
        for (TutorialType window : open) _tutorialHideSignal->Dispatch(window, visible);
        return;
    }
    // The player did what the open step asked for.
    if (IsOpen(type)) HandleSwitch(type, true);
}

void TutorialController::LoadIgnoreList() {
    // Cleared first, so a missing provider or converter, a null result or a failed conversion each
    // leave an empty list.
    _ignore.clear();
    if (!_settings || !_json) return;
    const std::string text = _settings->Get<std::string>(IgnoreListKey);
    try {
        if (auto list = _json->To<std::vector<TutorialType>>(text)) _ignore = *list;
    } catch (const std::exception& error) {
        // A damaged setting must not keep the tutorial from starting.
        Log::Warn("The tutorial's ignore list is unreadable; it starts empty", error);
    }
}

void TutorialController::SaveIgnoreList() {
    if (!_settings || !_json) return;
    _settings->Set<std::string>(IgnoreListKey, _json->From(_ignore));
}

}  // namespace cv
