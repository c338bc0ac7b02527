#pragma once
#include <random>

#include "base/IRandom.h"

namespace cv {

// The default generator, seeded with one number.
class Random final : public IRandom {
public:
    explicit Random(int32_t seed);
    int32_t Seed() const { return _seed; }
    int32_t Next() override;
    int32_t Next(int32_t minValue, int32_t maxValue) override;
    double NextDouble() override;

private:
    int32_t _seed;
    std::mt19937 _engine;
};

}  // namespace cv
