/*
 * Sets a counter's value and queues the change with the current player, provided the counter may
 * be interacted with.
 */
#include "commands/ChangeCounterValueAction.h"

#include "model/Counter.h"
#include "base/Errors.h"
#include "model/EventManager.h"
#include "base/Log.h"
#include "model/Model.h"
#include "model/ModelEvents.h"
#include "model/ModelExtensions.h"
#include "model/PictureCounter.h"

namespace cv {

// The old value is read through the member, which is declared, and so initialised, before it; a
// null counter gives 0.
ChangeCounterValueAction::ChangeCounterValueAction(std::shared_ptr<Counter> counter, int32_t newValue, bool animated)
    : _counter(std::move(counter)), _newValue(newValue), _animated(animated),
      _oldValue(_counter ? _counter->CounterState()->CounterValue() : 0) {}

void ChangeCounterValueAction::Execute() {
    Log::Debug("Execute ChangeCounterValueAction");
    if (!_counter || !ModelExtensions::AbleInteract(_counter)) return;
    // A picture counter may be set to the picture it shows (a roll that lands where it was).
    bool picture = std::dynamic_pointer_cast<PictureCounter>(_counter) != nullptr;
    // With 3 at construction and 3 asked for, a plain counter stops here, while a picture counter
    // goes on and queues its event.
    if (!picture && _newValue == _oldValue) return;
    _counter->CounterState()->SetCounterValue(_newValue);
    EventManager::Instance().Queue(std::make_shared<Model::Events::CounterValueChangedEvent>(
        _counter, _counter->Model()->CurrentPlayer(), _animated));
}

}  // namespace cv
