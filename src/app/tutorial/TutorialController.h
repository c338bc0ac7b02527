#pragma once
// Leads a new player through the tutorial at a game table: a welcome window, closed when a
// seat is taken or the game starts, then eight numbered steps, each pointing at a control of
// the in-game interface. It decides which step shows, when and in which order, skips the
// dismissed ones (dismissing one numbered step dismisses them all) and keeps the dismissed
// ones in the local setting "TutorialIgnoreList" (a JSON array of the step numbers; a text
// that does not read gives an empty list). Steps after the first follow only while a party
// is being played; a setup without hands skips the hand step, and the demo mode ends before
// the chat step. The windows are help-overlay windows opened by ShowElementHelpSignal.
// The game screen starts it only when the client runs off the phone.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/TutorialType.h"
#include "engine/runtime/Routine.h"
#include "model/events/EventProcessor.h"
#include "model/events/ModelEvents.h"
#include "platform/compose/Signal.h"

namespace cv {

class CloseCurrentTutorialSignal;
class CloseTutorialSignal;
class EventManager;
class IAudioManager;
class IJsonConverter;
class ILocalSettingsProvider;
class IRoutineRunner;
class ITutorialAnchors;
class Injector;
class RestartTutorialSignal;
class ShowElementHelpSignal;
class ShowHandHighlightTutorialSignal;
class SwitchTutorialCheckboxSignal;
class SwitchTutorialSignal;
class TutorialHideSignal;
class TutorialTriggerSignal;

class TutorialController : public std::enable_shared_from_this<TutorialController> {
public:
    static constexpr const char* IgnoreListKey = "TutorialIgnoreList";
    // Tutorial1 to Tutorial8.
    static const std::vector<TutorialType>& Sequence();

    explicit TutorialController(Injector& injector);
    ~TutorialController();
    TutorialController(const TutorialController&) = delete;
    TutorialController& operator=(const TutorialController&) = delete;

    // Loads the ignore list, hooks the signals and the seat notices, and starts the tutorial.
    void Init();
    // Starts the tutorial again; only after CloseAll.
    void RestartTutorial();
    // Closes every open window and marks the tutorial closed.
    void CloseAll();
    void Dispose();

    // The windows open now, in the order they opened.
    const std::vector<TutorialType>& OpenWindows() const { return _tutorialWindows; }
    const std::vector<TutorialType>& IgnoreList() const { return _ignore; }

private:
    // Hears the seat notices of the model ("Model.System.Notification", subscribed while the
    // tutorial runs): a seat taken by a player other than the local one, and the game's start.
    class SeatProcessor : public TypedEventProcessor<Model::SystemNotificationData> {
    public:
        explicit SeatProcessor(Model* model) : _model(model) {}
        Signal<> OnTakeSeat;
        Signal<> OnGameStart;

    protected:
        bool ProcessTyped(const std::shared_ptr<EventOf<Model::SystemNotificationData>>& e) override;

    private:
        Model* _model;
    };

    static bool IsNumbered(TutorialType type);
    // The entry of the ignore and shown lists: TutorialWindow for every numbered step.
    static TutorialType KeyOf(TutorialType type);
    static Routine ShowAfterPause(std::weak_ptr<TutorialController> self, TutorialType type, float pause);

    void StartTutorial();
    void Show(TutorialType type, float pause);
    void SetStep(TutorialType type);
    TutorialType NextStep(TutorialType type);
    void CloseWithPause(TutorialType type, float pause);
    void RemoveWindow(TutorialType type);
    bool IsOpen(TutorialType type) const;

    void HandleTakeSeat();
    void HandleClose(TutorialType type);
    void HandleSwitch(TutorialType type, bool forward);
    void HandleCheckbox(TutorialType type, bool ignore);
    void HandleTrigger(TutorialType type);
    void LoadIgnoreList();
    void SaveIgnoreList();

    std::shared_ptr<IRoutineRunner> _routineRunner;
    std::shared_ptr<ShowElementHelpSignal> _showHelpSignal;
    std::shared_ptr<CloseTutorialSignal> _onCloseTutorial;
    std::shared_ptr<SwitchTutorialSignal> _onSwitchTutorial;
    std::shared_ptr<SwitchTutorialCheckboxSignal> _onSwitchTutorialCheckbox;
    std::shared_ptr<TutorialTriggerSignal> _onTutorialTrigger;
    std::shared_ptr<CloseCurrentTutorialSignal> _closeCurrentTutorialSignal;
    std::shared_ptr<TutorialHideSignal> _tutorialHideSignal;
    std::shared_ptr<ShowHandHighlightTutorialSignal> _showHandHighlightTutorialSignal;
    std::shared_ptr<RestartTutorialSignal> _restartTutorialSignal;
    std::shared_ptr<ILocalSettingsProvider> _settings;
    std::shared_ptr<IJsonConverter> _json;
    Model* _domainModel;
    EventManager* _modelEvents;
    std::shared_ptr<IAudioManager> _audioManager;
    std::shared_ptr<ITutorialAnchors> _anchors;

    std::vector<TutorialType> _ignore;
    std::vector<TutorialType> _shown;
    std::vector<TutorialType> _tutorialWindows;
    std::shared_ptr<SeatProcessor> _seatEvents;
    bool _switchDir = false;
    bool _dir = true;
    bool isTutprialClosed = false;
    // What Dispose unhooks: (signal, listener) pairs.
    std::vector<std::pair<SignalBase*, ListenerId>> _listeners;
};

}  // namespace cv
