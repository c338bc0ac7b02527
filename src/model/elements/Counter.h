#pragma once
#include <memory>

#include "model/states/CounterStateInfo.h"
#include "model/elements/Element.h"

namespace cv {

// An element that shows a number. Its state record (`CounterStateInfo`) carries the value;
// reading a state text replaces the record. Counters cannot be flipped.
class Counter : public Element {
public:
    Counter();

    const std::shared_ptr<CounterStateInfo>& CounterState() const { return _counterState; }

    std::shared_ptr<ElementStateInfo> State() const override { return _counterState; }
    // Copies lock, position and rotation; null unlocks and zeroes position, rotation and value.
    void SetState(std::shared_ptr<ElementStateInfo> state) override;
    std::string StateToString() const override;
    // A null or empty text, or one that yields no record, changes nothing.
    void StateFromString(std::optional<std::string_view> text) override;
    bool AllowFlip() override;
    bool Flip(uint8_t bottomFace) override;

    // Runs the counter-value command, which decides whether anything changes.
    virtual void SetValue(int32_t newValue);

private:
    std::shared_ptr<CounterStateInfo> _counterState;
};

}  // namespace cv
