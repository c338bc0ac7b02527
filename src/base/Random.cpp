/*
 * Draws from one seeded Mersenne Twister; each draw advances its state, so results depend on the
 * seed and the order of calls.
 */
#include "base/Random.h"

#include "base/Errors.h"

namespace cv {

Random::Random(int32_t seed) : _seed(seed), _engine(static_cast<std::mt19937::result_type>(seed)) {}

int32_t Random::Next() { return Next(0, 2147483647); }

int32_t Random::Next(int32_t minValue, int32_t maxValue) {
    if (minValue > maxValue) throw ArgumentException("'minValue' cannot be greater than maxValue.", "minValue");
    if (minValue == maxValue) return minValue;
    // This range includes its upper end, hence the minus one: Next(0, 6) draws 0 to 5.
    std::uniform_int_distribution<int64_t> distribution(minValue, static_cast<int64_t>(maxValue) - 1);
    return static_cast<int32_t>(distribution(_engine));
}

double Random::NextDouble() { return std::uniform_real_distribution<double>(0.0, 1.0)(_engine); }

}  // namespace cv
