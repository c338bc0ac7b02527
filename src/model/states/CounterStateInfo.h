#pragma once
#include <cstdint>

#include "model/states/ElementStateInfo.h"

namespace cv {

// The state of a counter: the base state and the counter's value.
class CounterStateInfo : public ElementStateInfo {
public:
    CounterStateInfo() = default;

    int32_t CounterValue() const { return _counterValue; }
    void SetCounterValue(int32_t value);

    void ToJson(JsonWriter& json) const override;

protected:
    bool ReadProperty(const std::string& lowerName, const JsonValue& value) override;

private:
    int32_t _counterValue = 0;
};

}  // namespace cv
