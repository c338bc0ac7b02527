#pragma once
#include <cstdint>
#include <memory>

namespace cv {

class Counter;
class IWebClient;

// Sets the value of a counter and queues "Model.Counter.ValueChanged". At an online table the
// value is saved first and passed on through the room's master (CounterValueChanged, 19) only
// once the save has succeeded; a failed save puts the old value back here and queues the
// event again, and nobody else ever saw it. In the other modes the request goes out at once.
class ChangeCounterValueAction {
public:
    // A null counter fails with an argument error naming "counter".
    ChangeCounterValueAction(std::shared_ptr<Counter> counter, int32_t newValue, bool animated);
    void Execute();

private:
    void ChangeCounter_OnComplete();
    void ChangeCounter_OnError(IWebClient& sender);

    std::shared_ptr<Counter> _counter;
    int32_t _newValue;
    // The value the counter had when the command was made.
    int32_t _prevValue;
    bool _animated;
};

}  // namespace cv
