#pragma once
// A random source that always gives one number (kept inside the asked range).
#include <algorithm>
#include <cstdint>

#include "base/IRandom.h"

namespace cv::test {

class FixedRandom : public IRandom {
public:
    explicit FixedRandom(int32_t value) : _value(value) {}
    int32_t Next() override { return _value; }
    int32_t Next(int32_t minValue, int32_t maxValue) override {
        return maxValue <= minValue ? minValue : std::min(std::max(_value, minValue), maxValue - 1);
    }
    double NextDouble() override { return 0; }

private:
    int32_t _value;
};

}  // namespace cv::test
