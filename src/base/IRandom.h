#pragma once
#include <cstdint>

namespace cv {

// A pseudo-random generator: dice rolls, shuffles and new local games draw from it.
class IRandom {
public:
    virtual ~IRandom() = default;
    // A number from 0 to 2147483646.
    virtual int32_t Next() = 0;
    // A number from minValue up to, but not including, maxValue (minValue when they meet).
    virtual int32_t Next(int32_t minValue, int32_t maxValue) = 0;
    // A number from 0 up to, but not including, maxValue.
    int32_t Next(int32_t maxValue) { return Next(0, maxValue); }
    // A number from 0.0 up to, but not including, 1.0.
    virtual double NextDouble() = 0;
};

}  // namespace cv
