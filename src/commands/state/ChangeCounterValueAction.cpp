/*
 * Applies a counter's new value to the local state first and talks to the web service and the room
 * afterwards. Execute hands the save two callbacks that share one copy of the command, so the
 * counter and its old value stay available until the answer arrives. Success leads to the
 * notification, failure to the revert. When no save is made, Execute notifies the room itself.
 */
#include "commands/state/ChangeCounterValueAction.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "commands/state/CounterValueChangeNotification.h"
#include "commands/frame/PartyStateSave.h"
#include "model/elements/Counter.h"
#include "model/events/EventManager.h"
#include "model/Model.h"
#include "model/events/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "service/web/IWebClient.h"
#include "service/records/ManifestInfo.h"

namespace cv {

namespace {
// The check has to run inside the initializer list, because _prevValue is read through _counter
// before the constructor's body starts.
std::shared_ptr<Counter> Checked(std::shared_ptr<Counter> counter) {
    if (!counter) throw ArgumentNullException("counter");
    return counter;
}
}  // namespace

ChangeCounterValueAction::ChangeCounterValueAction(std::shared_ptr<Counter> counter, int32_t newValue, bool animated)
    : _counter(Checked(std::move(counter))), _newValue(newValue), _prevValue(_counter->CounterState()->CounterValue()),
      _animated(animated) {}

void ChangeCounterValueAction::Execute() {
    Log::Debug("Execute ChangeCounterValueAction");
    if (!ModelExtensions::AbleInteract(_counter)) return;
    // A picture counter goes on with the picture it shows (a roll that lands where it was).
    const bool picture = _counter->Manifest() && _counter->Manifest()->ElementType == GameElementType::PictureCounters;
    // With the counter at 3, a request for 3 ends here, while a picture counter still queues its
    // event and saves.
    if (!picture && _newValue == _prevValue) return;
    Model* model = _counter->Model();
    _counter->CounterState()->SetCounterValue(_newValue);
    EventManager::Instance().Queue(
        std::make_shared<Model::Events::CounterValueChangedEvent>(_counter, model->CurrentPlayer(), _animated));
    // Temporary counters are saved as well.
    PartyStateSave save(model, "ChangeCounterValueAction");
    save.Add(_counter->Id(), ElementProperty::CounterValue, std::optional<int32_t>(_newValue));
    auto kept = std::make_shared<ChangeCounterValueAction>(*this);
    // Without a save (another mode, or a table without an id) the request goes out at once.
    if (!save.Send([kept](IWebClient&) { kept->ChangeCounter_OnComplete(); },
                   [kept](IWebClient& sender) { kept->ChangeCounter_OnError(sender); }))
        CounterValueChangeNotification::Instance()->Notify(_counter, _animated);
}

void ChangeCounterValueAction::ChangeCounter_OnComplete() {
    Log::Debug("Counter values successfully saved. Element: '{0}', Value: '{1}'", _counter->Id(),
               _counter->CounterState()->CounterValue());
    // Notify reads the counter's value at this moment, so a change made while the save was under
    // way is what the room gets.
    CounterValueChangeNotification::Instance()->Notify(_counter, _animated);
}

void ChangeCounterValueAction::ChangeCounter_OnError(IWebClient& sender) {
    Log::Error(Format("Failed to change counter value. Element: '{0}'", _counter->Id()), sender.Error());
    const auto& state = _counter->CounterState();
    // A picture counter that went from 3 to 3 has nothing to take back, so no second event is
    // queued.
    if (!state || state->CounterValue() == _prevValue) return;
    state->SetCounterValue(_prevValue);
    Model* model = _counter->Model();
    if (!model) return;
    // Nothing is sent: the others were never told of the change.
    EventManager::Instance().Queue(
        std::make_shared<Model::Events::CounterValueChangedEvent>(_counter, model->CurrentPlayer(), _animated));
}

}  // namespace cv
