/*
 * Keeps a counter's own state record in step with copied states and state texts, and hands value
 * changes to a command.
 */
#include "model/elements/Counter.h"

#include "commands/state/ChangeCounterValueAction.h"
#include "model/states/ElementStateText.h"

namespace cv {

Counter::Counter() : _counterState(std::make_shared<CounterStateInfo>()) {}

// A given state does not change the counter value; only null resets it, to 0.
void Counter::SetState(std::shared_ptr<ElementStateInfo> state) {
    if (!_counterState) return;
    if (state) {
        _counterState->SetLocked(state->Locked());
        _counterState->SetPosition(state->Position());
        _counterState->SetRotation(state->Rotation());
    } else {
        _counterState->SetLocked(false);
        _counterState->SetPosition(Vector3());
        _counterState->SetRotation(Vector3());
        _counterState->SetCounterValue(0);
    }
}

std::string Counter::StateToString() const { return ElementStateText::WriteCounter(*_counterState); }

void Counter::StateFromString(std::optional<std::string_view> text) {
    if (!text || text->empty()) return;
    auto state = ElementStateText::ReadCounter(*text);
    if (!state) return;
    // The record itself is replaced, so a pointer obtained earlier from CounterState() no longer
    // follows this counter.
    _counterState = state;
    _counterState->AcceptChanges();
}

bool Counter::AllowFlip() { return false; }

bool Counter::Flip(uint8_t) { return false; }

void Counter::SetValue(int32_t newValue) {
    ChangeCounterValueAction(std::static_pointer_cast<Counter>(Self()), newValue, false).Execute();
}

}  // namespace cv
