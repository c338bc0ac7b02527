#pragma once
// A random source for tests that hands out a fixed sequence of doubles, over and over, and
// counts the draws.
#include <cstdint>
#include <utility>
#include <vector>

#include "base/IRandom.h"

namespace cv::test {

class SequenceRandom : public IRandom {
public:
    explicit SequenceRandom(std::vector<double> doubles) : _doubles(std::move(doubles)) {}

    int32_t Next() override { return 0; }
    int32_t Next(int32_t minValue, int32_t) override { return minValue; }
    double NextDouble() override {
        double value = _doubles[_next % _doubles.size()];
        ++_next;
        return value;
    }
    size_t Draws() const { return _next; }

private:
    std::vector<double> _doubles;
    size_t _next = 0;
};

}  // namespace cv::test
