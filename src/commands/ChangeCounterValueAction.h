#pragma once
#include <cstdint>
#include <memory>

namespace cv {

class Counter;

// Sets the value of a counter, saves or sends it.
class ChangeCounterValueAction {
public:
    ChangeCounterValueAction(std::shared_ptr<Counter> counter, int32_t newValue, bool animated);
    void Execute();

private:
    std::shared_ptr<Counter> _counter;
    int32_t _newValue;
    bool _animated;
    // The value the counter had when the command was made.
    int32_t _oldValue;
};

}  // namespace cv
